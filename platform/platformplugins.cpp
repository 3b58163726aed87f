#include "platformplugins.h"

#include "filekind.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QStaticPlugin>

#include <algorithm>

namespace Platform {

namespace {

// The interface every platform plugin implements, by the name in its metadata.
constexpr QLatin1String platformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

// The platform names of one plugin's metadata; none for other kinds of plugin.
QStringList PlatformKeys(const QJsonObject &metaData)
{
    QStringList keys;
    if (!metaData.value(QLatin1String("IID")).toString().startsWith(platformInterface))
        return keys;
    const QJsonArray names =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue &name : names)
        keys << name.toString().toLower();
    return keys;
}

QStringList PlatformKeysInFolder(const QString &folder)
{
    QStringList keys;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString file = dir.filePath(name);
        if (KindOfPath(file) == FileKind::RegularFile && QLibrary::isLibrary(file))
            keys << PlatformKeys(QPluginLoader(file).metaData());
    }
    return keys;
}

} // namespace

QStringList AvailablePlatforms(const QString &pluginPath)
{
    QStringList keys;
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        keys << PlatformKeys(plugin.metaData());
    QStringList folders;
    const QString chosen =
        pluginPath.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH") : pluginPath;
    if (!chosen.isEmpty())
        folders << chosen << chosen + QLatin1String("/platforms");
    for (const QString &libraryPath : QCoreApplication::libraryPaths())
        folders << libraryPath + QLatin1String("/platforms");
    for (const QString &folder : folders)
        keys << PlatformKeysInFolder(folder);
    keys.removeAll(QString());
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

bool NamesAvailablePlatform(const QString &choice, const QStringList &available)
{
    const QStringList entries = choice.split(u';', Qt::SkipEmptyParts);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) {
        const QString name = entry.split(u':', Qt::SkipEmptyParts).value(0);
        return !name.isEmpty() && available.contains(name, Qt::CaseInsensitive);
    });
}

} // namespace Platform
