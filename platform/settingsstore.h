#pragma once
// The program's per-user settings: the maker's short name (Build::organisation,
// set in app/CMakeLists.txt) as organisation, application "Infuzo". Natively
// that is $XDG_CONFIG_HOME/<organisation>/Infuzo.conf (the registry key
// Software\<organisation>\Infuzo on Windows).

#include "filesave.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace Platform {

// One open settings store. Opening creates the store when it does not exist
// yet; every failure leaves the store unusable without reporting anything.
// A settings path that names anything but a regular file (directly or through
// links) is neither read nor written; links to a regular file are followed
// and stay links. A write that fails in any step leaves the stored file as it
// was and one line in the log (category infuzo.settings); it never waits
// long on another writer's lock.
class SettingsStore
{
public:
    // The user's own settings in the platform's native format; none when the
    // user's configuration folder is unknown (neither XDG_CONFIG_HOME nor HOME).
    SettingsStore();
    // The settings file <configDir>/<organisation>/Infuzo.conf, for callers that keep
    // their settings somewhere else (tests), written through the given calls.
    explicit SettingsStore(const QString &configDir, FileCalls &calls = SystemFileCalls());
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The value as a 32-bit integer, or nothing when it is missing or not one.
    std::optional<std::uint32_t> readInteger(const QString &name) const;
    // Stores the value and writes the store out at once; false when that failed,
    // in which case the stored settings are left as they were. The value goes
    // to the [General] section; every other line of the file stays as it is.
    bool writeInteger(const QString &name, std::uint32_t value);

private:
    QString fileName;
    QString usableFile;                  // the regular file behind fileName; empty when unusable
    std::unique_ptr<QSettings> settings; // reads the file; null when unusable
    FileCalls *calls = &SystemFileCalls();
};

// The INI text with the line "name=value" in its [General] section: in place
// of every line there that gives the name a value, else as the section's
// first line (the section is added at the top where there is none). All other
// lines are kept byte for byte, so that the text reads back as before through
// QSettings apart from that one value. The name is a key of the General
// section itself, without "/".
QByteArray WithGeneralValue(const QByteArray &ini, const QByteArray &name, const QByteArray &value);

// A stored value counts as a 32-bit integer when it is an integer, or the
// decimal text of one, within the signed or the unsigned 32-bit range; its 32
// bits are taken unchanged (-1 gives 0xFFFFFFFF).
std::optional<std::uint32_t> ToInteger32(const QVariant &value);

} // namespace Platform
