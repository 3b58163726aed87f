#pragma once
// lcd-render run as a developer runs it, and as a user for whom permission
// bits count.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline Run RunTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(LCD_RENDER_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The exit status of a child that could not leave root.
constexpr int kStillRoot = 125;

// Root reads a file whatever its permission bits say. As root, the tool runs
// as the user "nobody" (65534), for whom they count: the copy of the tool at
// toolCopy, in a folder open to that user, as the build folder may lie where
// only root can go (under /root).
inline Run RunToolWithoutRoot(const QStringList &arguments, const QString &toolCopy)
{
    if (::geteuid() != 0)
        return RunTool(arguments);
    const QByteArray tool = QFile::encodeName(toolCopy);
    QProcess process;
    process.setChildProcessModifier([&tool] {
        constexpr gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::access(tool.constData(), X_OK) != 0)
            ::_exit(kStillRoot);
    });
    process.start(toolCopy, arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace
