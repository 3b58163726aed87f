#include "sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform {

#if defined(Q_OS_UNIX)
namespace {

constexpr std::array<int, 3> endingSignals{SIGTERM, SIGINT, SIGHUP};

// The writing end of the self-pipe. The handler does nothing but write the
// signal's number to it, which is safe wherever the signal interrupts.
volatile sig_atomic_t pipeWriteEnd = -1;

extern "C" void OnEndingSignal(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    if (pipeWriteEnd >= 0) {
        // A full pipe already holds requests to end: nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

bool MakeSelfPipe(std::array<int, 2> &ends)
{
    if (::pipe(ends.data()) != 0)
        return false;
    for (const int fd : ends) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

// The self-pipe, its notifier and the handlers it replaced.
struct SessionEnd::Private {
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, endingSignals.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;

    void watchSignals(SessionEnd *owner)
    {
        if (!MakeSelfPipe(pipe))
            return;
        pipeWriteEnd = pipe[1];
        notifier = std::make_unique<QSocketNotifier>(pipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, owner, [this, owner] {
            unsigned char byte = 0;
            while (::read(pipe[0], &byte, 1) == 1)
                emit owner->endRequested(byte);
        });
        struct sigaction action {
        };
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // A signal ignored by whoever started the program (nohup, a shell's
        // background job) stays ignored.
        for (std::size_t i = 0; i < endingSignals.size(); ++i) {
            ::sigaction(endingSignals[i], nullptr, &previous[i]);
            if (previous[i].sa_handler != SIG_IGN)
                ::sigaction(endingSignals[i], &action, nullptr);
        }
    }

    ~Private()
    {
        if (!notifier)
            return;
        for (std::size_t i = 0; i < endingSignals.size(); ++i)
            ::sigaction(endingSignals[i], &previous[i], nullptr);
        pipeWriteEnd = -1;
        notifier.reset();
        for (const int fd : pipe)
            ::close(fd);
    }
};
#else
// Windows ends a GUI program through the session only.
struct SessionEnd::Private {
    void watchSignals(SessionEnd *) {}
};
#endif

SessionEnd::SessionEnd(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    d->watchSignals(this);
#if QT_CONFIG(sessionmanager)
    // All there is to save is one value, stored at once: the session manager
    // is never asked for time or for interaction. The program must not end
    // here: the user may cancel the logout and go on with the session.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &SessionEnd::saveRequested);
#endif
    // When the session really ends Qt asks the application to quit, which
    // closes the windows first: a window that refuses to close (a countdown
    // runs) would keep the program in a session that is gone.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

SessionEnd::~SessionEnd() = default;

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    emit endRequested(0);
    return true;
}

} // namespace Platform
