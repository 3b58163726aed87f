#include "qtexits.h"

#include "platformplugins.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// A message of Qt's, kept with copies of its context.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

struct StartState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    QString platformChoice;
};

// Static, never destroyed: a message of another thread may still come in
// while a guard goes.
StartState startState;

QByteArray Copy(const char *text)
{
    return text ? QByteArray(text) : QByteArray();
}

const char *OrNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

QString FirstLine(const QString &text)
{
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.constFirst().trimmed();
}

// Why no platform started, in Qt's words: its first message from the
// platform layer (that the X server refused, say) tells more than the
// closing advice to reinstall.
QString ReasonOfFailedStart(const QString &fatalText)
{
    for (const HeldMessage &message : startState.held)
        if (message.category.startsWith("qt.qpa."))
            return FirstLine(message.text);
    return FirstLine(fatalText);
}

[[noreturn]] void EndFailedStart(const QString &fatalText)
{
    QString line;
    {
        const std::lock_guard<std::mutex> lock(startState.mutex);
        QString platform = QGuiApplication::platformName();
        if (platform.isEmpty())
            platform = startState.platformChoice;
        line = platform.isEmpty()
                   ? QStringLiteral("infuzo: no platform of Qt could start: %1").arg(ReasonOfFailedStart(fatalText))
                   : QStringLiteral("infuzo: the platform \"%1\" cannot start: %2").arg(platform, FirstLine(fatalText));
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Nothing is half done that exit() would finish: the windows store
    // nothing before they are shown, and Qt stands half started.
    std::_Exit(startFailedStatus);
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        EndFailedStart(text);
    if (IsX11ConnectionLoss(text)) { // Qt ends the program right after it
        startState.previous(type, context, text);
        return;
    }
    const std::lock_guard<std::mutex> lock(startState.mutex);
    startState.held.push_back(
        {type, Copy(context.file), context.line, Copy(context.function), Copy(context.category), text});
}

struct LossState {
    QtMessageHandler previous = nullptr;
    std::function<void()> beforeExit;
    bool ran = false;
};

LossState lossState;

bool OnMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void WatchForLoss(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    lossState.previous(type, context, text); // the log keeps why the program ends
    if (type != QtWarningMsg || !IsX11ConnectionLoss(text) || !OnMainThread() || lossState.ran)
        return;
    lossState.ran = true;
    if (lossState.beforeExit)
        lossState.beforeExit();
}

} // namespace

StartFailureGuard::StartFailureGuard(const QString &platformChoice)
{
    QStringList names; // as Qt reads them
    for (const PlatformEntry &entry : PlatformEntries(platformChoice))
        names << entry.name;
    startState.platformChoice = names.join(u';');
    startState.previous = qInstallMessageHandler(HoldOrEnd);
}

StartFailureGuard::~StartFailureGuard()
{
    qInstallMessageHandler(startState.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> lock(startState.mutex);
        held = std::move(startState.held);
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(OrNull(message.file), message.line, OrNull(message.function),
                                         OrNull(message.category));
        startState.previous(message.type, context, message.text);
    }
}

DisplayLossHook::DisplayLossHook(std::function<void()> beforeExit)
{
    lossState.beforeExit = std::move(beforeExit);
    lossState.ran = false;
    lossState.previous = qInstallMessageHandler(WatchForLoss);
}

DisplayLossHook::~DisplayLossHook()
{
    qInstallMessageHandler(lossState.previous);
    lossState.beforeExit = nullptr;
}

bool IsX11ConnectionLoss(const QString &message)
{
    // Qt 6's X11 platform, as it finds the connection closed: "The X11
    // connection broke (error 1). Did the X11 server die?"
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

} // namespace Platform
