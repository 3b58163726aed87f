// The players live in the sound module (soundeffects.cpp), loaded at the
// first LoadSound or PlaySound from the folder the build puts it in, relative
// to the program's own (INFUZO_SOUND_MODULE_DIR). Without the module nothing
// can play, and both report failure, so the caller beeps.
//
// The category "infuzo.sound" is off by default; QT_LOGGING_RULES=
// "infuzo.sound.info=true" makes each play and beep visible, which the tests
// use to count beeps.

#include "sound.h"

#include "soundmodule.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcSound, "infuzo.sound", QtWarningMsg)

const QString resourcePrefix = QStringLiteral(":/WAVE/");

QString &moduleFolder()
{
    static QString folder;
    return folder;
}

// Loaded once; stays loaded, since its players outlive every caller.
const SoundModule *module()
{
    static const SoundModule *loaded = []() -> const SoundModule * {
        if (!QCoreApplication::instance())
            return nullptr;
        const QString folder = moduleFolder().isEmpty()
                                   ? QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral(INFUZO_SOUND_MODULE_DIR))
                                   : moduleFolder();
        QLibrary library(QDir(folder).filePath(QStringLiteral("infuzo-sound")));
        const auto entry = reinterpret_cast<SoundModuleEntry>(library.resolve(soundModuleEntryName));
        if (!entry) {
            qCInfo(lcSound, "no sound module: %s", qPrintable(library.errorString()));
            return nullptr;
        }
        return entry(MessageBeep);
    }();
    return loaded;
}

} // namespace

void SetSoundModuleFolder(const QString &folder)
{
    moduleFolder() = folder;
}

bool LoadSound(const QString &resourceName)
{
    const SoundModule *sound = module();
    return sound && sound->load(resourcePrefix + resourceName);
}

bool PlaySound(const QString &resourceName)
{
    const SoundModule *sound = module();
    return sound && sound->play(resourcePrefix + resourceName);
}

void MessageBeep()
{
    qCInfo(lcSound, "beep");
    QApplication::beep();
}

} // namespace Platform
