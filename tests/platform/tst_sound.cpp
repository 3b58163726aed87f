// Tests of the sound layer: the format of the chime resource, and that every
// way of failing to play ends in exactly one beep. CTest runs this suite
// twice: with no sound server at all, and under a private PulseAudio server
// (tests/e2e/with-pulse); each case skips where it needs the other setting.

#include "sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QtEndian>
#include <QtTest>

namespace {

// The sound layer reports each play and beep in the category "infuzo.sound";
// these tests count its messages.
QStringList soundMessages;
QtMessageHandler previousHandler = nullptr;

void recordSoundMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "infuzo.sound") == 0)
        soundMessages << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

qsizetype beeps()
{
    return soundMessages.count(QStringLiteral("beep"));
}

bool hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

struct Chunk {
    QByteArray id;
    int offset; // of the chunk's contents
    quint32 size;
};

QList<Chunk> riffChunks(const QByteArray &wave)
{
    QList<Chunk> chunks;
    int at = 12;
    while (at + 8 <= wave.size()) {
        const Chunk c{wave.mid(at, 4), at + 8, u32(wave, at + 4)};
        chunks << c;
        at = c.offset + int(c.size + (c.size & 1));
    }
    return chunks;
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void chimeResourceFormat();
    void missingResourceFails();
    void failsWithoutAudioOutput_data();
    void failsWithoutAudioOutput();
    void playsTheChime();
    void chimeLoadedAheadPlaysThrough();
    void brokenWaveBeepsOnce();
    void messageBeepBeepsOnce();
};

void TestSound::initTestCase()
{
    Platform::SetSoundModuleFolder(QStringLiteral(INFUZO_SOUND_MODULE));
    QLoggingCategory::setFilterRules(QStringLiteral("infuzo.sound.info=true"));
    previousHandler = qInstallMessageHandler(recordSoundMessage);
}

void TestSound::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestSound::init()
{
    soundMessages.clear();
}

// The program relies on these exact sizes and this layout: one "fmt " and one
// "data" chunk, 16-bit mono PCM at 44.1 kHz.
void TestSound::chimeResourceFormat()
{
    QFile file(QStringLiteral(":/WAVE/SOUND"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    QCOMPARE(wave.size(), 331040);
    QCOMPARE(wave.left(4), QByteArray("RIFF"));
    QCOMPARE(u32(wave, 4), quint32(wave.size() - 8));
    QCOMPARE(wave.mid(8, 4), QByteArray("WAVE"));

    const QList<Chunk> chunks = riffChunks(wave);
    QCOMPARE(chunks.size(), 2);
    const Chunk &fmt = chunks[0];
    QCOMPARE(fmt.id, QByteArray("fmt "));
    QCOMPARE(fmt.size, 16u);
    QCOMPARE(u16(wave, fmt.offset + 0), quint16(1));     // PCM
    QCOMPARE(u16(wave, fmt.offset + 2), quint16(1));     // channels
    QCOMPARE(u32(wave, fmt.offset + 4), quint32(44100)); // samples per second
    QCOMPARE(u32(wave, fmt.offset + 8), quint32(88200)); // bytes per second
    QCOMPARE(u16(wave, fmt.offset + 12), quint16(2));    // block alignment
    QCOMPARE(u16(wave, fmt.offset + 14), quint16(16));   // bits per sample
    const Chunk &data = chunks[1];
    QCOMPARE(data.id, QByteArray("data"));
    QCOMPARE(data.size, 330996u);
    QCOMPARE(qsizetype(data.offset) + data.size, wave.size());
}

void TestSound::missingResourceFails()
{
    QVERIFY(!Platform::PlaySound(QStringLiteral("NO_SUCH_SOUND")));
    QCoreApplication::processEvents();
    QCOMPARE(beeps(), 0); // the caller sounds the beep for a failure it is told of
}

void TestSound::failsWithoutAudioOutput_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("chime") << QStringLiteral("SOUND");
    QTest::newRow("broken wave") << QStringLiteral("BROKEN");
}

void TestSound::failsWithoutAudioOutput()
{
    if (hasAudioOutput())
        QSKIP("an audio output exists");
    QFETCH(QString, name);
    QVERIFY(!Platform::LoadSound(name));
    QVERIFY(!Platform::PlaySound(name));
    // No signal marks "nothing more will happen": the wait catches a beep
    // queued behind the failure (as the event loop delivers it), not one a
    // slow device would report seconds later.
    QTest::qWait(100);
    QCOMPARE(beeps(), 0);
}

void TestSound::playsTheChime()
{
    if (!hasAudioOutput())
        QSKIP("no audio output");
    QVERIFY(Platform::PlaySound(QStringLiteral("SOUND")));
    QTRY_VERIFY(soundMessages.contains(QStringLiteral("loaded qrc:/WAVE/SOUND")));
    QCOMPARE(beeps(), 0);
}

// The timer loads the chime when a countdown starts and plays it at the end:
// it plays to the end, without a beep. (playsTheChime has already covered a
// play asked for while the load is under way, as after a countdown of 0 s.)
void TestSound::chimeLoadedAheadPlaysThrough()
{
    if (!hasAudioOutput())
        QSKIP("no audio output");
    QVERIFY(Platform::LoadSound(QStringLiteral("SOUND")));
    QVERIFY(Platform::PlaySound(QStringLiteral("SOUND")));
    QTRY_VERIFY_WITH_TIMEOUT(soundMessages.contains(QStringLiteral("stopped")), 10000); // after 3.75 s
    QCOMPARE(beeps(), 0);
}

// The wave's fault shows only after PlaySound has returned true: the beep
// must come then, once. Asked again, the known-bad wave fails at once, and
// the beep is the caller's.
void TestSound::brokenWaveBeepsOnce()
{
    if (!hasAudioOutput())
        QSKIP("no audio output");
    QVERIFY(Platform::PlaySound(QStringLiteral("BROKEN")));
    QTRY_COMPARE(beeps(), 1);
    QVERIFY(!Platform::PlaySound(QStringLiteral("BROKEN")));
    // A second beep would come through the event loop, from the wave's error
    // signal; the wait lets it arrive. One later than 0.2 s would pass unseen.
    QTest::qWait(200);
    QCOMPARE(beeps(), 1);
}

void TestSound::messageBeepBeepsOnce()
{
    Platform::MessageBeep();
    QCOMPARE(beeps(), 1);
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
