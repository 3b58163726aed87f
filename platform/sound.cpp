// Each wave resource plays through its own QSoundEffect, which belongs to the
// application object: it lives until the program ends, so a sound started
// just before the last window closes is never cut short by its owner, and
// nothing stops it. A failure that shows only after loading (an unreadable
// wave, a lost audio device) sounds the one beep that the caller could not
// sound, since PlaySound had already reported success.
//
// The category "infuzo.sound" is off by default; QT_LOGGING_RULES=
// "infuzo.sound.info=true" makes each play and beep visible, which the tests
// use to count beeps.

#include "sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace Platform {
namespace {

Q_LOGGING_CATEGORY(lcSound, "infuzo.sound", QtWarningMsg)

const QString resourcePrefix = QStringLiteral(":/WAVE/");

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
    MessageBeep();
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
Wave *playableWave(const QString &resourceName)
{
    const QString path = resourcePrefix + resourceName;
    if (!QCoreApplication::instance() || !QFile::exists(path) || !hasAudioOutput()) {
        qCInfo(lcSound, "cannot play %s", qPrintable(path));
        return nullptr;
    }
    return &waveFor(path);
}

} // namespace

bool LoadSound(const QString &resourceName)
{
    return playableWave(resourceName) != nullptr;
}

bool PlaySound(const QString &resourceName)
{
    Wave *playable = playableWave(resourceName);
    if (!playable)
        return false;
    Wave &wave = *playable;
    const QString path = resourcePrefix + resourceName;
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

void MessageBeep()
{
    qCInfo(lcSound, "beep");
    QApplication::beep();
}

} // namespace Platform
