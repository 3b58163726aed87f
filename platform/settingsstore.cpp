#include "settingsstore.h"

#include "buildinfo.h"
#include "filekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include <limits>

Q_LOGGING_CATEGORY(lcSettings, "infuzo.settings", QtWarningMsg)

namespace Platform {
namespace {

const QString organisationName = QString::fromUtf8(Build::organisation);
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

// Only reads: the store writes the file itself (see writeInteger).
std::unique_ptr<QSettings> ReaderOf(const QString &usableFile)
{
    if (usableFile.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(usableFile, QSettings::IniFormat);
}

// Whether the line "[name]" opens the General section, as QSettings reads it.
bool IsGeneralHeader(const QByteArray &trimmed, bool &isHeader)
{
    isHeader = trimmed.startsWith('[');
    if (!isHeader)
        return false;
    const qsizetype close = trimmed.indexOf(']');
    const QByteArray section = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return section.compare("general", Qt::CaseInsensitive) == 0;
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
    usableFile = UsableSettingsFile(fileName);
    settings = ReaderOf(usableFile);
}
#endif

SettingsStore::SettingsStore(const QString &configDir, FileCalls &calls)
    : fileName(SettingsFileIn(configDir)), usableFile(UsableSettingsFile(fileName)), settings(ReaderOf(usableFile)),
      calls(&calls)
{
}

SettingsStore::~SettingsStore() = default;

std::optional<std::uint32_t> SettingsStore::readInteger(const QString &name) const
{
    if (!settings)
        return std::nullopt;
    return ToInteger32(settings->value(name));
}

// QSettings replaces the file even when writing its new content failed (a
// full disk empties it), and waits on a lock file that is not a regular file
// for ever: the file is written here, through SaveFileContent.
bool SettingsStore::writeInteger(const QString &name, std::uint32_t value)
{
    if (settings && usableFile.isEmpty()) { // the registry
        settings->setValue(name, QVariant::fromValue(value));
        settings->sync();
        return settings->status() == QSettings::NoError;
    }
    if (!settings) {
        qCWarning(lcSettings, "settings not saved: %s",
                  fileName.isEmpty() ? "no configuration folder is known"
                                     : qPrintable(fileName + QStringLiteral(" is not usable")));
        return false;
    }
    QByteArray content;
    if (!ReadRegularFile(usableFile, content)) {
        qCWarning(lcSettings, "settings not saved: %s cannot be read", qPrintable(usableFile));
        return false;
    }
    const SaveOutcome outcome =
        SaveFileContent(usableFile, WithGeneralValue(content, name.toUtf8(), QByteArray::number(value)), *calls);
    if (!outcome.saved) {
        qCWarning(lcSettings, "settings not saved: %s", qPrintable(outcome.failure));
        return false;
    }
    settings = ReaderOf(usableFile);
    return true;
}

QByteArray WithGeneralValue(const QByteArray &ini, const QByteArray &name, const QByteArray &value)
{
    const QByteArray line = name + '=' + value;
    QList<QByteArray> lines = ini.split('\n');
    bool inGeneral = true; // lines before any section header belong to General
    qsizetype generalHeader = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        bool isHeader = false;
        const bool general = IsGeneralHeader(trimmed, isHeader);
        if (isHeader) {
            inGeneral = general;
            if (general && generalHeader < 0)
                generalHeader = i;
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (inGeneral && equals > 0 && trimmed.left(equals).trimmed() == name) {
            lines[i] = lines[i].endsWith('\r') ? line + '\r' : line;
            replaced = true;
        }
    }
    if (replaced)
        return lines.join('\n');
    if (generalHeader >= 0) {
        lines.insert(generalHeader + 1, line);
        return lines.join('\n');
    }
    // As QSettings writes it: General first, a blank line before the next section.
    const QByteArray general = "[General]\n" + line + '\n';
    return ini.trimmed().isEmpty() ? general : general + '\n' + ini;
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
