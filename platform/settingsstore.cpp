#include "settingsstore.h"

#include "filekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <limits>

namespace Platform {
namespace {

const QString organisationName = QStringLiteral("Quellin");
const QString applicationName = QStringLiteral("Infuzo");

constexpr qint64 lowestInteger32 = std::numeric_limits<std::int32_t>::min();
constexpr qint64 highestInteger32 = std::numeric_limits<std::uint32_t>::max();

std::optional<std::uint32_t> FromWide(qint64 value)
{
    if (value < lowestInteger32 || value > highestInteger32)
        return std::nullopt;
    return static_cast<std::uint32_t>(value); // two's complement: -1 gives 0xFFFFFFFF
}

bool IsDecimalText(const QString &text)
{
    const qsizetype first = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (text.size() == first)
        return false;
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

std::optional<std::uint32_t> FromText(const QString &text)
{
    if (!IsDecimalText(text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? FromWide(value) : std::nullopt;
}

// The user's configuration folder as the XDG rules give it: $XDG_CONFIG_HOME
// when it is an absolute path, else $HOME/.config. Empty when neither is set,
// so that nothing is written to /.config.
QString UserConfigDir()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return QDir(home).filePath(QStringLiteral(".config"));
    return {};
}

QString SettingsFileIn(const QString &configDir)
{
    return QDir(configDir).filePath(organisationName + QLatin1Char('/') + applicationName +
                                    QStringLiteral(".conf"));
}

// The file the settings are read from and written to: the path itself, or
// the regular file its links lead to, so that a link stays a link. Empty when
// the path names anything else (a device, FIFO, socket, folder or broken
// link): that is neither read nor written nor replaced. A missing file is
// created, mirroring a registry key that is created on first use.
QString UsableSettingsFile(const QString &fileName)
{
    switch (KindOfPath(fileName)) {
    case FileKind::RegularFile:
        return QFileInfo(fileName).canonicalFilePath();
    case FileKind::Missing: {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
            KindOfPath(fileName) != FileKind::RegularFile)
            return {};
        return QFileInfo(fileName).canonicalFilePath();
    }
    case FileKind::Directory:
    case FileKind::Special:
    case FileKind::BrokenLink:
        break;
    }
    return {};
}

std::unique_ptr<QSettings> OpenSettingsFile(const QString &fileName)
{
    const QString usable = UsableSettingsFile(fileName);
    if (usable.isEmpty())
        return nullptr;
    auto settings = std::make_unique<QSettings>(usable, QSettings::IniFormat);
    // A writable file in a folder that is not is rewritten in place.
    settings->setAtomicSyncRequired(false);
    return settings;
}

} // namespace

#ifdef _WIN32
SettingsStore::SettingsStore()
    : settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisationName,
                                           applicationName))
{
}
#else
SettingsStore::SettingsStore()
{
    const QString configDir = UserConfigDir();
    if (configDir.isEmpty())
        return;
    fileName = SettingsFileIn(configDir);
    settings = OpenSettingsFile(fileName);
}
#endif

SettingsStore::SettingsStore(const QString &configDir)
    : fileName(SettingsFileIn(configDir)), settings(OpenSettingsFile(fileName))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::location() const
{
    return settings && fileName.isEmpty() ? settings->fileName() : fileName;
}

std::optional<std::uint32_t> SettingsStore::readInteger(const QString &name) const
{
    if (!settings)
        return std::nullopt;
    return ToInteger32(settings->value(name));
}

bool SettingsStore::writeInteger(const QString &name, std::uint32_t value)
{
    if (!settings)
        return false;
    settings->setValue(name, QVariant::fromValue(value));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

std::optional<std::uint32_t> ToInteger32(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return FromWide(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong wide = value.toULongLong();
        return wide <= static_cast<qulonglong>(highestInteger32) ? FromWide(static_cast<qint64>(wide))
                                                                 : std::nullopt;
    }
    case QMetaType::QString:
        return FromText(value.toString());
    default:
        return std::nullopt;
    }
}

} // namespace Platform
