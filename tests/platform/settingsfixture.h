#pragma once
// What the settings store's suites share: settings files in temporary
// folders, the hostile things that can stand where a file belongs, what
// lstat sees of a path, a guard against opening a FIFO for ever, and the
// lines logged in the settings' category.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace SettingsFixture {

inline const QString presetName = QStringLiteral("Preset");

inline QString SettingsFile(const QTemporaryDir &configDir)
{
    return configDir.filePath(QStringLiteral("Quellin/Infuzo.conf"));
}

inline void WriteFile(const QString &fileName, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

inline QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All bytes of a literal, embedded zeros included.
template <std::size_t N> inline QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// Permissions do not stop the superuser; such cases cannot be shown then.
inline bool PermissionsApply(const QString &path)
{
    return !QFileInfo(path).isReadable() || !QFileInfo(path).isWritable();
}

// What lstat sees of a path: enough to tell whether it was replaced.
struct NodeIdentity {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    friend bool operator==(const NodeIdentity &a, const NodeIdentity &b)
    {
        return a.exists == b.exists && a.mode == b.mode && a.inode == b.inode && a.device == b.device;
    }
};

inline NodeIdentity Identity(const QString &path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_mode, st.st_ino, st.st_rdev};
}

// The hostile things that can stand where the settings file belongs.
enum class Node { CharDevice, Fifo, Socket, Directory, Missing, LinkLoop, RegularFile };

// Creates the node; false (with a reason) when this system does not allow it.
inline bool MakeNode(Node node, const QString &path, QString &reason)
{
    const QByteArray name = QFile::encodeName(path);
    switch (node) {
    case Node::CharDevice:
        // The null device's numbers: harmless should anything write to it.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            reason = QStringLiteral("mknod is not permitted here");
            return false;
        }
        return true;
    case Node::Fifo:
        return ::mkfifo(name.constData(), 0666) == 0;
    case Node::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path)) {
            reason = QStringLiteral("temporary path too long for a socket");
            return false;
        }
        std::copy(name.begin(), name.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    case Node::Directory:
        return QDir().mkpath(path);
    case Node::Missing:
        return true;
    case Node::LinkLoop:
        return QFile::link(path, path);
    case Node::RegularFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5;
    }
    }
    return false;
}

inline QStringList EntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Counts the lines logged in the settings' category while it lives.
class SettingsLog
{
public:
    SettingsLog()
    {
        current = this;
        previous = qInstallMessageHandler(&SettingsLog::handle);
    }
    ~SettingsLog()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    SettingsLog(const SettingsLog &) = delete;
    SettingsLog &operator=(const SettingsLog &) = delete;

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (current && qstrcmp(context.category, "infuzo.settings") == 0)
            current->lines << message;
        else if (current && current->previous)
            current->previous(type, context, message);
    }
    static inline SettingsLog *current = nullptr;
    QtMessageHandler previous = nullptr;
};

// Runs the work while watching the FIFO: should the work block opening it,
// a writer opens and closes the FIFO after a while so that the work ends
// instead of hanging the test. True when the work never blocked.
inline bool RunsWithoutBlockingOn(const QString &fifo, const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread watcher([&] {
        const QByteArray name = QFile::encodeName(fifo);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Succeeds only while a reader waits on the FIFO.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
            }
        }
    });
    work();
    done = true;
    watcher.join();
    return !rescued;
}

} // namespace SettingsFixture

Q_DECLARE_METATYPE(SettingsFixture::Node)
