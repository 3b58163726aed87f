#pragma once
// The places where Qt ends the program by itself, each stepped around in one
// object: a platform that cannot start aborts with a core dump and several
// lines of advice, and a lost X server ends the program with exit(1) before
// anything of it is stored. Both are seen through Qt's message handler, by
// the message Qt gives just before it ends the program.

#include <QString>

#include <functional>

namespace Platform {

// While this object lives, a fatal error of Qt (a platform that cannot start:
// no DRM device, no EGL display, no frame buffer, no plugin at all) ends the
// program with one line on standard error, "infuzo: the platform "eglfs"
// cannot start: <Qt's reason>", and exit status 1, instead of an abort.
// Qt's other messages meanwhile are held back and passed on, as Qt would have
// given them, when the object goes: a failed start prints that one line
// alone. Create it before the application object and let it go once the
// first window is shown. `platformChoice` names the platform (or list) Qt is
// told to use, for a failure before Qt has settled on one.
class StartFailureGuard
{
public:
    explicit StartFailureGuard(const QString &platformChoice);
    ~StartFailureGuard();
    StartFailureGuard(const StartFailureGuard &) = delete;
    StartFailureGuard &operator=(const StartFailureGuard &) = delete;
};

// The exit status of a start that failed in Qt.
constexpr int startFailedStatus = 1;

// While this object lives, `beforeExit` runs on the main thread when Qt's X11
// platform finds that the X server has gone, just before Qt ends the program
// with exit(1), which destroys no window and so stores nothing itself. It
// runs at most once. Qt says so in a warning ("The X11 connection broke"):
// where the logging rules switch Qt's warnings off, nothing runs.
class DisplayLossHook
{
public:
    explicit DisplayLossHook(std::function<void()> beforeExit);
    ~DisplayLossHook();
    DisplayLossHook(const DisplayLossHook &) = delete;
    DisplayLossHook &operator=(const DisplayLossHook &) = delete;
};

// Whether a message of Qt says that its X11 platform lost the X server and
// is about to end the program.
bool IsX11ConnectionLoss(const QString &message);

} // namespace Platform
