// The sound module: each wave resource plays through its own QSoundEffect,
// which belongs to the application object: it lives until the program ends,
// so a sound started just before the last window closes is never cut short
// by its owner, and nothing stops it. A failure that shows only after loading
// (an unreadable wave, a lost audio device) sounds the one beep that the
// caller could not sound, since PlaySound had already reported success.
// Its messages are in the sound layer's category "infuzo.sound" (sound.cpp).

#include "soundmodule.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace Platform {
namespace {

void (*beep)() = nullptr; // the program's MessageBeep

Q_LOGGING_CATEGORY(lcSound, "infuzo.sound", QtWarningMsg)

// One effect per wave, made at its first play and kept until the program
// ends. Giving a playing effect another source is avoided: a load still
// under way for the old source can leave the new one reported as ready.
struct Wave {
    QPointer<QSoundEffect> effect;
    // True from a successful PlaySound until the wave fails (and the beep
    // is sounded).
    bool beepOnError = false;
};

QHash<QString, Wave> &waves()
{
    static QHash<QString, Wave> table;
    return table;
}

void onStatusChanged(Wave &wave)
{
    if (wave.effect->status() == QSoundEffect::Ready)
        qCInfo(lcSound, "loaded %s", qPrintable(wave.effect->source().toString()));
    if (wave.effect->status() != QSoundEffect::Error || !wave.beepOnError)
        return;
    wave.beepOnError = false;
    qCInfo(lcSound, "playback failed: %s", qPrintable(wave.effect->source().toString()));
    beep();
}

void onPlayingChanged(const QSoundEffect &effect)
{
    qCInfo(lcSound, "%s", effect.isPlaying() ? "started" : "stopped");
}

Wave &waveFor(const QString &path)
{
    Wave &wave = waves()[path];
    if (!wave.effect) {
        QSoundEffect *effect = new QSoundEffect(QCoreApplication::instance());
        wave.effect = effect;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect,
                         [path] { onStatusChanged(waves()[path]); });
        QObject::connect(effect, &QSoundEffect::playingChanged, effect,
                         [effect] { onPlayingChanged(*effect); });
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    return wave;
}

bool hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

// The wave of the resource, made and loading; none when it cannot play.
Wave *playableWave(const QString &path)
{
    if (!QCoreApplication::instance() || !QFile::exists(path) || !hasAudioOutput()) {
        qCInfo(lcSound, "cannot play %s", qPrintable(path));
        return nullptr;
    }
    return &waveFor(path);
}

bool load(const QString &path)
{
    return playableWave(path) != nullptr;
}

bool play(const QString &path)
{
    Wave *playable = playableWave(path);
    if (!playable)
        return false;
    Wave &wave = *playable;
    // A wave that failed to load has failed for good.
    if (wave.effect->status() == QSoundEffect::Error) {
        qCInfo(lcSound, "cannot play %s", qPrintable(path));
        return false;
    }
    wave.beepOnError = true;
    wave.effect->play();
    qCInfo(lcSound, "playing %s", qPrintable(path));
    return true;
}

constexpr SoundModule module{load, play};

} // namespace
} // namespace Platform

extern "C" Q_DECL_EXPORT const Platform::SoundModule *infuzoSoundModule(void (*beep)())
{
    Platform::beep = beep;
    return &Platform::module;
}
