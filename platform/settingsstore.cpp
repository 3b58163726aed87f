#include "settingsstore.h"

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

// Creating the file on opening mirrors a registry key that is created on
// first use, before anything is written to it.
void CreateFileIfMissing(const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        return;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace

SettingsStore::SettingsStore()
    : settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisationName,
                                           applicationName))
{
#ifndef _WIN32
    CreateFileIfMissing(settings->fileName());
#endif
}

SettingsStore::SettingsStore(const QString &configDir)
{
    const QString fileName = QDir(configDir).filePath(organisationName + QLatin1Char('/') + applicationName +
                                                      QStringLiteral(".conf"));
    CreateFileIfMissing(fileName);
    settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::location() const
{
    return settings->fileName();
}

std::optional<std::uint32_t> SettingsStore::readInteger(const QString &name) const
{
    return ToInteger32(settings->value(name));
}

bool SettingsStore::writeInteger(const QString &name, std::uint32_t value)
{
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
