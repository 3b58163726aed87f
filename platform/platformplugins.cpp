/*
 * Works out what a platform choice would lead to before Qt acts on it. Names come from two sides:
 * the metadata of static plugins and plugin files, and the choice text split into entries. Both
 * are put in lower case so that they can be compared directly, and the checks on a single entry
 * expect a name in that form.
 */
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
#include <array>
#include <string_view>

namespace Platform {

namespace {

// The interface every platform plugin implements, by the name in its metadata.
constexpr QLatin1String platformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

// The platform names of one plugin's metadata; none for other kinds of plugin.
QStringList PlatformKeys(const QJsonObject &metaData)
{
    QStringList keys;
    // A prefix match, since the identifier in the metadata goes on with a version after this name.
    // A file without metadata gives an empty string here and so no keys.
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
        // isLibrary() judges by the file name alone, so the file's kind is checked first; reading
        // metadata from a FIFO could block.
        if (KindOfPath(file) == FileKind::RegularFile && QLibrary::isLibrary(file))
            keys << PlatformKeys(QPluginLoader(file).metaData());
    }
    return keys;
}

struct PlatformName {
    std::string_view name;
    PlatformNeed need;
};

// The platforms of Qt's own plugins that need no display server, or cannot
// show widgets; xcb and wayland are told apart by name above.
constexpr std::array<PlatformName, 4> platformNeeds{{
    {"offscreen", PlatformNeed::nothing},
    {"minimal", PlatformNeed::nothing},
    {"vnc", PlatformNeed::nothing},
    {"vkkhrdisplay", PlatformNeed::vulkanOnly},
}};

// What a path names, in words, for a path that is no character device.
QString DescribeCharacterDevice(const QString &path)
{
    const FileKind kind = KindOfPath(path);
    return kind == FileKind::Special ? QStringLiteral("a FIFO, socket or block device") : DescribeKind(kind);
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
    // The folder may hold the plugins itself or in a platforms subfolder, so both are searched.
    if (!chosen.isEmpty())
        folders << chosen << chosen + QLatin1String("/platforms");
    for (const QString &libraryPath : QCoreApplication::libraryPaths())
        folders << libraryPath + QLatin1String("/platforms");
    for (const QString &folder : folders)
        keys << PlatformKeysInFolder(folder);
    // A key that is not a JSON string became an empty name above and is dropped; a platform found
    // in several folders is listed once.
    keys.removeAll(QString());
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

QList<PlatformEntry> PlatformEntries(const QString &choice)
{
    QList<PlatformEntry> entries;
    for (const QString &part : choice.split(u';', Qt::SkipEmptyParts)) {
        QStringList words = part.split(u':', Qt::SkipEmptyParts);
        // A part of colons alone leaves no words, and takeFirst() needs one. "LinuxFB:fb=/dev/fb1"
        // becomes the name linuxfb with the single option fb=/dev/fb1.
        if (words.isEmpty())
            continue;
        const QString name = words.takeFirst().toLower();
        entries.append({name, words});
    }
    return entries;
}

bool NamesAvailablePlatform(const QString &choice, const QStringList &available)
{
    const QList<PlatformEntry> entries = PlatformEntries(choice);
    // One loadable name is enough, and an empty choice gives false.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const PlatformEntry &entry) { return available.contains(entry.name); });
}

PlatformNeed NeedOf(const QString &name)
{
    if (name == u"xcb")
        return PlatformNeed::xServer;
    if (name.startsWith(u"wayland"))
        return PlatformNeed::waylandServer;
    // Compared whole, so "vnc" matches while "vnc2" falls through to startToTell.
    for (const PlatformName &known : platformNeeds)
        if (name == QLatin1String(known.name.data(), static_cast<qsizetype>(known.name.size())))
            return known.need;
    return PlatformNeed::startToTell;
}

QString PlatformOptionProblem(const PlatformEntry &entry)
{
    if (entry.name != u"linuxfb")
        return {};
    for (const QString &option : entry.options) {
        const QString key = option.section(u'=', 0, 0);
        if (!option.contains(u'=') || (key != u"fb" && key != u"tty"))
            continue;
        // Everything after the first '=' is the path, so "fb=/dev/a=b" gives /dev/a=b.
        const QString path = option.section(u'=', 1);
        // The first bad option ends the check. One arg() call fills all places at once, so a "%3"
        // within the path stays as written.
        if (!IsCharacterDevice(path))
            return QStringLiteral("linuxfb's %1 '%2': %3; %1= names a %4 device")
                .arg(key, path, DescribeCharacterDevice(path),
                     key == u"fb" ? QStringLiteral("frame buffer") : QStringLiteral("terminal"));
    }
    return {};
}

} // namespace Platform
