/*
 * Each workaround consults the environment switch when it runs, and otherwise leaves the toolkit's
 * plain behaviour in place. The shared-memory one also depends on the version of the running Qt.
 * They act on state of the whole process, namely environment variables, the pixmap cache and the
 * application's signals, so two of them undo their change once it has served.
 */
#include "workarounds.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmapCache>
#include <QStringList>
#include <QVersionNumber>

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcWorkarounds, "infuzo.workarounds", QtWarningMsg)

// The Qt whose X11 platform the workarounds on its internals were checked
// with: Debian 12's.
constexpr int verifiedMajor = 6;
constexpr int verifiedMinor = 4;

constexpr char sharedMemoryVariable[] = "QT_XCB_NO_MITSHM";

} // namespace

bool WorkaroundsEnabled()
{
    const QByteArray off = qgetenv("INFUZO_NO_WORKAROUNDS");
    return off.isEmpty() || off == "0";
}

bool XcbInternalsVerifiedFor(const QString &qtVersion)
{
    const QVersionNumber version = QVersionNumber::fromString(qtVersion);
    // The patch level is ignored: "6.4.2" and "6.4.9" pass, "6.5.0" does not.
    return version.majorVersion() == verifiedMajor && version.minorVersion() == verifiedMinor;
}

bool XcbWorkaroundsApply()
{
    if (!WorkaroundsEnabled())
        return false;
    // qVersion() names the Qt library loaded at run time, which may differ from the one compiled
    // against.
    const QString running = QString::fromLatin1(qVersion());
    const bool verified = XcbInternalsVerifiedFor(running);
    static bool told = false;
    if (!verified && !told) {
        told = true;
        qCWarning(lcWorkarounds, "Qt %s is not Qt %d.%d: the workarounds on its X11 internals are off",
                  qPrintable(running), verifiedMajor, verifiedMinor);
    }
    return verified;
}

PaintWithoutSharedMemory::PaintWithoutSharedMemory()
{
    if (qEnvironmentVariableIsSet(sharedMemoryVariable) || !XcbWorkaroundsApply())
        return;
    qputenv(sharedMemoryVariable, "1");
    set = true;
}

void PaintWithoutSharedMemory::applicationCreated()
{
    if (set)
        qunsetenv(sharedMemoryVariable);
    // Makes a second call harmless, since the destructor calls this again.
    set = false;
}

void StopPixmapCacheTrimming()
{
    if (WorkaroundsEnabled())
        QPixmapCache::setCacheLimit(0);
}

void HandOverActivationToken(const QString &token)
{
    if (WorkaroundsEnabled())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

void MoveFocusWithoutActivation(const std::function<void()> &moveFocus)
{
    const bool wayland = qGuiApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!WorkaroundsEnabled() || !wayland) {
        moveFocus();
        return;
    }
    // Restores the previous blocking state on leaving the scope, even if moveFocus throws.
    const QSignalBlocker quiet(qGuiApp);
    moveFocus();
}

} // namespace Platform
