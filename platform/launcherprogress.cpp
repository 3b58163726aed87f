#include "launcherprogress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QVariantMap>

#include <algorithm>

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcLauncher, "infuzo.launcher", QtWarningMsg)

// Docks listen to the signal from any sender and path.
const QString objectPath = QStringLiteral("/example/infuzo/Infuzo");
const QString interface = QStringLiteral("com.canonical.Unity.LauncherEntry");

} // namespace

LauncherProgress::LauncherProgress(const QString &desktopFileId)
    : appUri(QStringLiteral("application://") + desktopFileId + QStringLiteral(".desktop"))
{
}

LauncherProgress::~LauncherProgress()
{
    hide();
}

void LauncherProgress::show(double elapsedPart)
{
    const double part = std::clamp(elapsedPart, 0.0, 1.0);
    if (shown && part == shownPart)
        return;
    if (!busAvailable())
        return;
    send(part, true);
    shown = true;
    shownPart = part;
}

void LauncherProgress::hide()
{
    if (!shown)
        return;
    send(0.0, false);
    shown = false;
}

void LauncherProgress::send(double progress, bool visible)
{
    QDBusMessage update = QDBusMessage::createSignal(objectPath, interface, QStringLiteral("Update"));
    const QVariantMap properties{{QStringLiteral("progress"), progress},
                                 {QStringLiteral("progress-visible"), visible}};
    update << appUri << properties;
    QDBusConnection::sessionBus().send(update);
}

// Asked once: a bus that is not there at the first second is not looked for
// again each second.
bool LauncherProgress::busAvailable()
{
    if (!busChecked) {
        busChecked = true;
        haveBus = QDBusConnection::sessionBus().isConnected();
        if (!haveBus)
            qCWarning(lcLauncher, "no progress on the launcher: no session bus (%s)",
                      qPrintable(QDBusConnection::sessionBus().lastError().message()));
    }
    return haveBus;
}

} // namespace Platform
