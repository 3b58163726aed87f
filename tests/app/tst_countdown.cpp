// The countdown driven through a fake host: formatting, the preset's bounds,
// start, ticks, time up, stop, keys, Enter, closing and the auto-repeat.

#include "countdown.h"
#include "fakecountdownhost.h"

#include <QTest>
#include <QTranslator>

#include <memory>

// Calls the handlers of a Countdown directly against a fake host whose tick counter the tests set
// by hand, so whole countdowns run without a window or real waiting. CreatedCountdown supplies a
// host and a countdown that has already been through FormCreate; a test then starts it, moves the
// counter, runs the timer handler and compares what the host recorded: events in order, texts,
// tick requests and written presets. The _data functions supply rows to the test of the same name,
// and each row builds its own objects, so no state passes between rows. Presets are in seconds,
// ticks in milliseconds on a 32-bit counter that wraps.
Q_DECLARE_METATYPE(MainText)

namespace {

// A catalogue that turns each text of the countdown's context into
// "[text]", so that a test sees which texts went through the translation.
class BracketTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded catalogue counts as empty. This one computes its answers
    // instead of loading them, so it has to report that it has texts.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text. Texts of other contexts therefore stay without brackets, and a text
        // looked up in the wrong context shows up as a failed comparison.
        if (qstrcmp(context, "Countdown") != 0)
            return {};
        return u'[' + QString::fromUtf8(sourceText) + u']';
    }
};

// Installs a BracketTranslator for as long as it lives.
class ScopedBrackets
{
public:
    // Qt keeps the bare pointer and does not own the translator. The member is fully built before
    // this body runs, and the destructor takes the pointer out before the member dies, so the
    // application does not keep a dangling one.
    ScopedBrackets() { QCoreApplication::installTranslator(&translator); }
    ~ScopedBrackets() { QCoreApplication::removeTranslator(&translator); }
    // The registered pointer is the address of this object's own member, so a copy would be a
    // second translator that was not installed.
    ScopedBrackets(const ScopedBrackets &) = delete;
    ScopedBrackets &operator=(const ScopedBrackets &) = delete;

private:
    BracketTranslator translator;
};

// The rows need a plain std::uint32_t column, and zero and all bits set are both real stored
// values under test, so another value has to stand for the empty store. formCreate() turns it back
// into an unset optional, which means this one number cannot itself be tested as a stored preset.
constexpr std::uint32_t noStoredPreset = 0xDEADBEEF; // table marker: the store holds nothing

// A countdown whose window has been created, with its host.
struct CreatedCountdown {
    // Must stay declared before the countdown: members are built in this order and destroyed in
    // reverse, so the host the countdown was given outlives it.
    FakeCountdownHost host;
    Countdown countdown{host};

    explicit CreatedCountdown(std::optional<std::uint32_t> stored = std::nullopt)
    {
        // The store has to be filled before FormCreate, which takes the preset from it. With
        // nullopt the countdown begins at its default of 180 seconds.
        host.storedPreset = stored;
        countdown.FormCreate();
    }
    void startAt(std::uint32_t tick)
    {
        // The counter is set before the click because the start tick is taken from it during the
        // click.
        host.tick = tick;
        countdown.bbstartClick();
    }
    // Runs the timer handler whether or not a tick was asked for. Tests use this for ticks at
    // chosen moments, for ticks after a stop and for ticks while the alert is open; the pending
    // request in the host is left as it was.
    void tickAt(std::uint32_t tick)
    {
        host.tick = tick;
        countdown.timerTimer();
    }
    // Runs the tick the countdown asked for, the given milliseconds late.
    void firePendingTick(std::uint32_t lateness)
    {
        // A failed QVERIFY returns from this helper only, not from the test that called it. It
        // keeps the dereference below from running on an empty request.
        QVERIFY(host.pendingTickAt);
        const std::uint32_t due = *host.pendingTickAt;
        // Cleared before the handler runs, so that whatever is pending afterwards was asked for by
        // this very tick. Clearing it later would wipe out the new request and end the loop in
        // everySecondOnTime() after one wake-up.
        host.pendingTickAt.reset();
        tickAt(due + lateness);
    }
};

} // namespace

class TestCountdown : public QObject
{
    Q_OBJECT

private slots:
    void formatting_data();
    void formatting();
    void mainTextsAreTranslated_data();
    void mainTextsAreTranslated();

    void formCreate_data();
    void formCreate();
    void formCreateTakesTheLanguage();

    void stepping_data();
    void stepping();
    void stepAtTheBoundShowsNothing();

    void startDisablesStepsWaitsThenMinimises();
    void startWithMakesThePresetAndStartsIt();
    void ticks_data();
    void ticks();
    void progressFillsThenHides_data();
    void progressFillsThenHides();
    void wakeUps_data();
    void wakeUps();
    void everySecondOnTime_data();
    void everySecondOnTime();
    void ticksOnlyWhileCounting();
    void timeUpRestoresAlertsThenCloses();
    void zeroPresetEndsAtTheFirstTick();
    void stopShowsThePresetAndFocusesStart();
    void closeRefusedOnlyWhileRunning();

    void keys_data();
    void keys();
    void enterStartsOnlyWhenIdle();

    void autoRepeat_data();
    void autoRepeat();
};

void TestCountdown::formatting_data()
{
    QTest::addColumn<std::uint32_t>("seconds");
    QTest::addColumn<QString>("twoDigits");
    QTest::addColumn<QString>("minSec");

    QTest::newRow("zero") << 0u << "00"
                          << "00:00";
    QTest::newRow("one") << 1u << "01"
                         << "00:01";
    QTest::newRow("nine") << 9u << "09"
                          << "00:09";
    QTest::newRow("ten") << 10u << "10"
                         << "00:10";
    QTest::newRow("minute less one") << 59u << "59"
                                     << "00:59";
    // The two formatters part here: TwoDigits only pads to at least two digits and keeps 60 as it
    // is, while FormatMinSec carries it into one minute.
    QTest::newRow("minute") << 60u << "60"
                            << "01:00";
    QTest::newRow("three digits") << 123u << "123"
                                  << "02:03";
    QTest::newRow("default preset") << 180u << "180"
                                    << "03:00";
    QTest::newRow("hour less one") << 3599u << "3599"
                                   << "59:59";
    // Minutes are not carried into hours: 7200 / 60 gives 120, and the field grows to three
    // digits.
    QTest::newRow("two hours") << 7200u << "7200"
                               << "120:00";
    // The whole unsigned range must format without overflow: 71582788 x 60 = 4294967280, and 15
    // more make 4294967295.
    QTest::newRow("largest") << 0xFFFFFFFFu << "4294967295"
                             << "71582788:15";
}

void TestCountdown::formatting()
{
    QFETCH(std::uint32_t, seconds);
    QFETCH(QString, twoDigits);
    QFETCH(QString, minSec);

    QCOMPARE(TwoDigits(seconds), twoDigits);
    QCOMPARE(FormatMinSec(seconds), minSec);
}

void TestCountdown::mainTextsAreTranslated_data()
{
    // Using the enum as a column type relies on the metatype declaration at the top of the file.
    QTest::addColumn<MainText>("text");
    QTest::addColumn<QString>("english");
    QTest::newRow("Start") << MainText::start << "Start";
    QTest::newRow("Stop") << MainText::stop << "Stop";
    QTest::newRow("alert message") << MainText::alertMessage << "Your tea is prepared";
    QTest::newRow("alert button") << MainText::alertButton << "OK";
}

// English as written without a catalogue; through the installed catalogue
// otherwise (the Czech texts themselves: tst_languages, tst_translations).
void TestCountdown::mainTextsAreTranslated()
{
    QFETCH(MainText, text);
    QFETCH(QString, english);

    QCOMPARE(mainTexts(text), english);
    // The same call is repeated with the translator in place, which shows that the text is looked
    // up at each call and not kept from the first one. The object removes the translator at the
    // end of the row, also when the comparison below fails and returns early, so the next row
    // starts in plain English.
    const ScopedBrackets brackets;
    QCOMPARE(mainTexts(text), u'[' + english + u']');
}

void TestCountdown::formCreate_data()
{
    QTest::addColumn<std::uint32_t>("stored");
    QTest::addColumn<QString>("version");
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("caption");

    QTest::newRow("first start") << noStoredPreset << "1.4" << 180u << "03:00"
                                 << "Infuzo 1.4";
    // The caption is the title, a space and the version, so an empty version leaves the space at
    // the end.
    QTest::newRow("no version") << noStoredPreset << "" << 180u << "03:00"
                                << "Infuzo ";
    // A stored zero is a value of its own and must not be taken for a missing preset, which would
    // give 180.
    QTest::newRow("zero") << 0u << "1.4" << 0u << "00:00"
                          << "Infuzo 1.4";
    QTest::newRow("one") << 1u << "1.4" << 1u << "00:01"
                         << "Infuzo 1.4";
    // Loading does not clamp: 7200 lies above what the plus button can reach, yet it is kept and
    // shown as it is.
    QTest::newRow("beyond the bounds") << 7200u << "1.4" << 7200u << "120:00"
                                       << "Infuzo 1.4";
    QTest::newRow("all bits set") << 0xFFFFFFFFu << "1.4" << 0xFFFFFFFFu << "71582788:15"
                                  << "Infuzo 1.4";
}

void TestCountdown::formCreate()
{
    QFETCH(std::uint32_t, stored);
    QFETCH(QString, version);
    QFETCH(std::uint32_t, preset);
    QFETCH(QString, display);
    QFETCH(QString, caption);

    FakeCountdownHost host;
    host.version = version;
    if (stored != noStoredPreset)
        host.storedPreset = stored;
    Countdown countdown(host);
    countdown.FormCreate();

    QCOMPARE(countdown.preset(), preset);
    // Comparing the whole list also checks that the display was written exactly once during
    // creation.
    QCOMPARE(host.displayTexts, QStringList{display});
    QCOMPARE(host.caption, caption);
    QCOMPARE(countdown.appTitle(), QStringLiteral("Infuzo"));
    QCOMPARE(host.title, QStringLiteral("Infuzo"));
    QVERIFY(!countdown.isRunning());
}

void TestCountdown::formCreateTakesTheLanguage()
{
    FakeCountdownHost host;
    std::optional<ScopedBrackets> brackets; // the language the host chooses
    // The host calls this hook while it selects the language, so the translator goes in during
    // FormCreate and not before it. If the captions were taken ahead of the selection, they would
    // come out without brackets.
    host.whileSelectingLanguage = [&] { brackets.emplace(); };
    Countdown countdown(host);
    countdown.FormCreate();

    QCOMPARE(host.languageSelections, 1); // chosen once, by the host
    // The captions are taken after the choice, in the chosen language.
    QCOMPARE(host.buttonCaptions.value(Button::bbstart), QStringLiteral("[Start]"));
    QCOMPARE(host.buttonCaptions.value(Button::bbstop), QStringLiteral("[Stop]"));
}

void TestCountdown::stepping_data()
{
    QTest::addColumn<std::uint32_t>("stored");
    QTest::addColumn<QString>("steps"); // '+' plus button, '-' minus button
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<QString>("display");

    QTest::newRow("plus from default") << 180u << "+" << 195u << "03:15";
    QTest::newRow("plus to the top") << 3570u << "+" << 3585u << "59:45";
    // A step that would leave the bounds is refused whole rather than cut to the limit: 3570 + 15
    // = 3585 is taken, 3600 is not, and the preset stays at 3585.
    QTest::newRow("plus beyond the top") << 3570u << "++" << 3585u << "59:45";
    // 3599 is the highest value a step can reach: 3584 + 15 lands on it, and the second plus would
    // give 3614.
    QTest::newRow("plus from 3584") << 3584u << "++" << 3599u << "59:59";
    QTest::newRow("minus to the bottom") << 30u << "-" << 15u << "00:15";
    QTest::newRow("minus beyond the bottom") << 30u << "--" << 15u << "00:15";
    // 1 is the lowest value a step down can reach: 16 - 15 = 1 is taken, and the next step would
    // go below zero.
    QTest::newRow("minus from 16") << 16u << "--" << 1u << "00:01";
    QTest::newRow("plus above the top") << 7200u << "+" << 7200u << "120:00";
    // A preset above the top can still be stepped down, even though 7185 is itself above the top.
    // Only the direction that leads further out is refused.
    QTest::newRow("minus above the top") << 7200u << "-" << 7185u << "119:45";
    // The subtraction must not wrap: 0 - 15 in 32 bits would give 4294967281.
    QTest::newRow("minus from zero") << 0u << "-" << 0u << "00:00";
    QTest::newRow("plus from zero") << 0u << "+" << 15u << "00:15";
    // The same care at the other end: 4294967295 + 15 would wrap to 14 and look like a valid
    // preset.
    QTest::newRow("plus at all bits set") << 0xFFFFFFFFu << "+" << 0xFFFFFFFFu << "71582788:15";
}

void TestCountdown::stepping()
{
    QFETCH(std::uint32_t, stored);
    QFETCH(QString, steps);
    QFETCH(std::uint32_t, preset);
    QFETCH(QString, display);

    CreatedCountdown created(stored);
    for (QChar step : steps)
        step == u'+' ? created.countdown.bbincClick() : created.countdown.bbdecClick();

    QCOMPARE(created.countdown.preset(), preset);
    QCOMPARE(created.host.display(), display);
    QCOMPARE(created.host.title, QStringLiteral("Infuzo"));
}

void TestCountdown::stepAtTheBoundShowsNothing()
{
    CreatedCountdown created(3585u);
    created.countdown.IncPreset();
    CreatedCountdown bottom(15u);
    bottom.countdown.DecPreset();

    // The one text comes from FormCreate. From 3585 up and from 15 down the step is refused, and a
    // refused step does not write the display again.
    QCOMPARE(created.host.displayTexts.size(), 1);
    QCOMPARE(bottom.host.displayTexts.size(), 1);
}

void TestCountdown::startDisablesStepsWaitsThenMinimises()
{
    CreatedCountdown created;
    created.startAt(5000);

    QVERIFY(created.countdown.isRunning());
    QCOMPARE(created.countdown.startTick(), 5000u);
    // The order matters here, not just the set of events: the buttons change state first, so the
    // pause of 200 ms shows the new state before the window is minimised.
    QCOMPARE(created.host.events,
             (QStringList{"bbinc off", "bbdec off", "bbstart off", "bbstop on", "sleep 200", "minimize"}));
    QCOMPARE(created.host.displayTexts.size(), 1); // the next tick updates the display
    // Starting writes the preset even when nothing had been stored and the default was not
    // changed.
    QCOMPARE(created.host.writtenPresets, QList<std::uint32_t>{180u});
}

// The command line's --time: as Start, with the given length as the preset,
// which is the one stored at the end (also outside the step bounds).
void TestCountdown::startWithMakesThePresetAndStartsIt()
{
    CreatedCountdown created(180u);
    created.host.tick = 1000;
    created.countdown.StartWith(2);

    QCOMPARE(created.host.display(), QStringLiteral("00:02"));
    QCOMPARE(created.host.events,
             (QStringList{"bbinc off", "bbdec off", "bbstart off", "bbstop on", "sleep 200", "minimize"}));
    QVERIFY(!created.countdown.FormCloseQuery());
    QCOMPARE(created.host.writtenPresets, QList<std::uint32_t>{2u}); // stored at the start

    // The end lies at 1000 + 2 x 1000 = 3000. At 2999 the elapsed 1999 ms hold one whole second,
    // so 2 - 1 = 1 is shown; one millisecond later the time is up.
    created.tickAt(2999);
    QCOMPARE(created.host.title, QStringLiteral("Infuzo - [00:01]"));
    created.host.events.clear();
    created.tickAt(3000);
    QCOMPARE(created.host.events, (QStringList{"restore", "alert", "close"}));

    created.countdown.FormDestroy();
    // The second entry is written by FormDestroy. It is 2 and not the 180 loaded at creation, so
    // the given length has replaced the preset for good.
    QCOMPARE(created.host.writtenPresets, (QList<std::uint32_t>{2u, 2u}));
}

// The shown time is the preset less the whole seconds elapsed, so a partly used second still
// counts as remaining: after 179999 ms, 180 - 179 = 1 is shown. Elapsed time has to be the
// unsigned difference of two ticks, which stays right when the counter wraps between them.
void TestCountdown::ticks_data()
{
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<std::uint32_t>("startTick");
    QTest::addColumn<std::uint32_t>("elapsed"); // milliseconds since the start
    QTest::addColumn<QString>("display");       // empty: the time is up

    QTest::newRow("first tick") << 180u << 1000u << 200u << "03:00";
    QTest::newRow("end of first second") << 180u << 1000u << 999u << "03:00";
    QTest::newRow("one second") << 180u << 1000u << 1000u << "02:59";
    QTest::newRow("last second") << 180u << 1000u << 179000u << "00:01";
    QTest::newRow("end of last second") << 180u << 1000u << 179999u << "00:01";
    QTest::newRow("time up") << 180u << 1000u << 180000u << "";
    QTest::newRow("late tick after the end") << 180u << 1000u << 250000u << "";

    // The end tick wraps past 2^32 while the start tick does not.
    const std::uint32_t nearWrap = 0xFFFFFFFFu - 60000u;
    QTest::newRow("wrap: first tick") << 180u << nearWrap << 200u << "03:00";
    // The counter passes zero 60001 ms after this start, so the tick here reads 999, far below the
    // start tick. Comparing raw ticks would go wrong, while the wrapped difference is still 61000
    // and gives 180 - 61 = 119.
    QTest::newRow("wrap: counter wrapped") << 180u << nearWrap << 61000u << "01:59";
    QTest::newRow("wrap: last second") << 180u << nearWrap << 179999u << "00:01";
    QTest::newRow("wrap: time up") << 180u << nearWrap << 180000u << "";
    QTest::newRow("start at the last tick") << 180u << 0xFFFFFFFFu << 1000u << "02:59";

    // preset x 1000 needs more than 32 bits.
    QTest::newRow("huge preset: first tick") << 5000000u << 0u << 200u << "83333:20";
    // 5000000 seconds are 5000000000 ms, more than 2^32. The product cut to 32 bits would be
    // 705032704 and the countdown would end early; instead, the largest elapsed count, 4294967
    // whole seconds, still leaves 705033.
    QTest::newRow("huge preset: longest count")
        << 5000000u << 0u << 0xFFFFFFFFu << FormatMinSec(5000000u - 4294967u);
    QTest::newRow("largest preset: counter wrapped")
        << 0xFFFFFFFFu << 100u << 0xFFFFFFFFu << FormatMinSec(0xFFFFFFFFu - 4294967u);
}

void TestCountdown::ticks()
{
    QFETCH(std::uint32_t, preset);
    QFETCH(std::uint32_t, startTick);
    QFETCH(std::uint32_t, elapsed);
    QFETCH(QString, display);

    CreatedCountdown created(preset);
    created.startAt(startTick);
    // The sum wraps in 32 bits just as the counter does, so a row can give its elapsed time
    // without regard to where the counter stands.
    created.tickAt(startTick + elapsed);

    if (display.isEmpty()) {
        QCOMPARE(created.host.display(), QStringLiteral("00:00"));
        QVERIFY(created.host.events.contains("alert"));
        QVERIFY(!created.countdown.isRunning());
    } else {
        QCOMPARE(created.host.display(), display);
        QCOMPARE(created.host.title, "Infuzo - [" + display + "]");
        QVERIFY(!created.host.events.contains("alert"));
        QVERIFY(created.countdown.isRunning());
    }
}

// Progress is the whole seconds gone divided by the preset, so it moves together with the shown
// time: 179999 ms count as 179 of 180. Zero progress on the first tick is a visible, empty bar and
// differs from no progress at all, which is why hidden needs the separate marker -1.
void TestCountdown::progressFillsThenHides_data()
{
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<std::uint32_t>("elapsed"); // milliseconds since the start
    QTest::addColumn<double>("progress");       // -1: hidden

    QTest::newRow("first tick") << 180u << 200u << 0.0;
    QTest::newRow("half") << 180u << 90000u << 0.5;
    QTest::newRow("last second") << 180u << 179999u << 179.0 / 180.0;
    QTest::newRow("time up") << 180u << 180000u << -1.0;
    QTest::newRow("largest preset") << 0xFFFFFFFFu << 0xFFFFFFFFu << 4294967.0 / 4294967295.0;
}

// The part gone grows with the shown time; at zero it is gone before the
// window comes back with the alert.
void TestCountdown::progressFillsThenHides()
{
    QFETCH(std::uint32_t, preset);
    QFETCH(std::uint32_t, elapsed);
    QFETCH(double, progress);

    CreatedCountdown created(preset);
    QVERIFY(!created.host.progress);
    // Checks the state at the moment the alert opens. A check after the tick alone could not tell
    // whether the progress was removed before or after the alert.
    created.host.whileAlertOpen = [&created] { QVERIFY(!created.host.progress); };
    created.startAt(0);
    created.tickAt(elapsed);

    if (progress < 0) {
        QVERIFY(!created.host.progress);
        QVERIFY(created.host.events.contains("alert"));
    } else {
        QVERIFY(created.host.progress);
        QCOMPARE(*created.host.progress, progress);
    }
}

// After each tick the countdown asks for the next one at the coming whole second counted from the
// start, which is 1000 less the elapsed milliseconds within the current second: at 1013 it asks
// for 987. A late tick therefore does not push the following ones back.
void TestCountdown::wakeUps_data()
{
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<std::uint32_t>("startTick");
    QTest::addColumn<std::uint32_t>("elapsed"); // when the tick runs, milliseconds since the start
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("nextTick"); // milliseconds asked for; -1: none (the time is up)

    QTest::newRow("first tick after the start wait") << 180u << 1000u << 200u << "03:00" << 800;
    QTest::newRow("on the second") << 180u << 1000u << 1000u << "02:59" << 1000;
    QTest::newRow("late") << 180u << 1000u << 1013u << "02:59" << 987;
    // A tick that comes 1 ms too soon must not change the display. It asks for the missing
    // millisecond, and the change happens then.
    QTest::newRow("early: same second, asks again") << 180u << 1000u << 999u << "03:00" << 1;
    QTest::newRow("last second") << 180u << 1000u << 179000u << "00:01" << 1000;
    QTest::newRow("last millisecond") << 180u << 1000u << 179999u << "00:01" << 1;
    QTest::newRow("the end") << 180u << 1000u << 180000u << "00:00" << -1;

    const std::uint32_t nearWrap = 0xFFFFFFFFu - 60000u;
    QTest::newRow("counter wraps before the next second") << 180u << nearWrap << 60500u << "02:00" << 500;
    QTest::newRow("counter wrapped") << 180u << nearWrap << 61000u << "01:59" << 1000;
    QTest::newRow("start at the last tick") << 180u << 0xFFFFFFFFu << 1200u << "02:59" << 800;

    // Longer than the counter's cycle: the elapsed count itself wraps to 0
    // 296 ms after its last whole second, and the shown time changes then.
    QTest::newRow("before the elapsed count wraps")
        << 5000000u << 0u << 0xFFFFFFFFu - 95u << FormatMinSec(5000000u - 4294967u) << 96;
    QTest::newRow("after the elapsed count wrapped") << 5000000u << 0u << 0u << "83333:20" << 1000;
}

void TestCountdown::wakeUps()
{
    QFETCH(std::uint32_t, preset);
    QFETCH(std::uint32_t, startTick);
    QFETCH(std::uint32_t, elapsed);
    QFETCH(QString, display);
    QFETCH(int, nextTick);

    CreatedCountdown created(preset);
    created.startAt(startTick);
    QCOMPARE(created.host.tickRequests, QList<std::uint32_t>{0u}); // the first tick at once
    // Drops the request made by the start, so that the comparison below sees only what this tick
    // asked for.
    created.host.tickRequests.clear();
    created.tickAt(startTick + elapsed);

    QCOMPARE(created.host.display(), display);
    if (nextTick < 0) {
        QVERIFY(created.host.tickRequests.isEmpty());
        QVERIFY(created.host.events.contains("alert"));
    } else {
        QCOMPARE(created.host.tickRequests, QList<std::uint32_t>{std::uint32_t(nextTick)});
        QCOMPARE(created.host.title, "Infuzo - [" + display + "]");
    }
}

// A whole countdown run by the ticks it asks for: one wake-up at the start
// and one a second, each showing what the tick counter says at that moment,
// every change shown when it happens (plus the lateness of the timer), and
// the end exactly when the preset has run out.
void TestCountdown::everySecondOnTime_data()
{
    QTest::addColumn<std::uint32_t>("startTick");
    QTest::addColumn<std::uint32_t>("lateness"); // of every timer event, milliseconds

    QTest::newRow("punctual") << 5000u << 0u;
    QTest::newRow("late timer") << 5000u << 7u;
    QTest::newRow("counter wraps midway") << 0xFFFFFFFFu - 2500u << 0u;
    QTest::newRow("counter wraps midway, late timer") << 0xFFFFFFFFu - 2500u << 7u;
}

void TestCountdown::everySecondOnTime()
{
    QFETCH(std::uint32_t, startTick);
    QFETCH(std::uint32_t, lateness);
    constexpr std::uint32_t preset = 5;

    CreatedCountdown created(preset);
    created.startAt(startTick);
    QList<std::uint32_t> wakeUps; // milliseconds since the start
    // The bound of 20 stops the loop if the countdown kept asking for ticks without end; a preset
    // of 5 needs six wake-ups.
    while (created.host.pendingTickAt && wakeUps.size() < 20) {
        created.firePendingTick(lateness);
        // The unsigned difference gives the true elapsed time also in the rows where the counter
        // passes zero, 2501 ms after the start.
        const std::uint32_t elapsed = created.host.tick - startTick;
        wakeUps << elapsed;
        if (created.countdown.isRunning())
            QCOMPARE(created.host.display(), FormatMinSec(preset - elapsed / 1000u));
    }

    // The start tick is taken before the wait, so the first tick, though asked for at once,
    // already runs that wait into the first second. With a timer 7 ms late it comes at 207 and
    // asks for 793, which is due at 1000 and runs at 1007: the lateness stays 7 and does not add
    // up.
    const std::uint32_t first = Countdown::startWaitMilliseconds + lateness;
    QCOMPARE(wakeUps, (QList<std::uint32_t>{first, 1000u + lateness, 2000u + lateness, 3000u + lateness,
                                            4000u + lateness, 5000u + lateness}));
    // Skips the first text, which FormCreate wrote. Six texts for six wake-ups show that none was
    // spent without a change.
    QCOMPARE(created.host.displayTexts.mid(1),
             (QStringList{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
    QCOMPARE(created.host.events.count("alert"), 1);
}

void TestCountdown::ticksOnlyWhileCounting()
{
    CreatedCountdown created;
    QVERIFY(created.host.tickRequests.isEmpty());
    QCOMPARE(created.host.alertPreparations, 0); // nothing loads the chime before a start

    created.startAt(0);
    QVERIFY(created.host.pendingTickAt);
    QCOMPARE(created.host.alertPreparations, 1);
    created.firePendingTick(0);
    created.countdown.bbstopClick();
    // Stopping also has to withdraw the tick that the previous one asked for.
    QVERIFY(!created.host.pendingTickAt);

    created.startAt(10000);
    QCOMPARE(created.host.alertPreparations, 2);
    // The tick is due one start wait after 10000, so taking that wait off the lateness puts it at
    // 190000, exactly 180000 ms after the start.
    created.firePendingTick(180000 - Countdown::startWaitMilliseconds); // so late that the time is up
    QVERIFY(created.host.events.contains("alert"));
    QVERIFY(!created.host.pendingTickAt); // the tick that ended the countdown asked for none
}

void TestCountdown::timeUpRestoresAlertsThenCloses()
{
    CreatedCountdown created;
    QString titleDuringAlert;
    QString displayDuringAlert;
    // Begins as true so that the check for false below also fails if the alert never opened and
    // the hook did not run.
    bool runningDuringAlert = true;
    created.host.whileAlertOpen = [&] {
        titleDuringAlert = created.host.title;
        displayDuringAlert = created.host.display();
        runningDuringAlert = created.countdown.isRunning();
        // Calls the timer handler again from inside the one that opened the alert. The countdown
        // must have left the running state by then; otherwise this tick would open another alert,
        // whose hook would tick again, and so on.
        created.tickAt(created.host.tick + 200); // the timer keeps firing under the alert
    };
    created.startAt(0);
    created.host.events.clear();
    created.tickAt(180000);

    QCOMPARE(created.host.events, (QStringList{"restore", "alert", "close"}));
    QCOMPARE(titleDuringAlert, QStringLiteral("Infuzo - [00:00]"));
    QCOMPARE(displayDuringAlert, QStringLiteral("00:00"));
    QVERIFY(!runningDuringAlert);
    QVERIFY(created.countdown.FormCloseQuery());
    // Being finished is a third state besides idle and running: closing is allowed, but the
    // buttons stay as they were during the count, with Start off and Stop on.
    QCOMPARE(created.host.buttonEnabled.value(Button::bbstart), false); // finished, not idle
    QCOMPARE(created.host.buttonEnabled.value(Button::bbstop), true);

    created.countdown.FormDestroy();
    QCOMPARE(created.host.writtenPresets, (QList<std::uint32_t>{180u, 180u}));
}

void TestCountdown::zeroPresetEndsAtTheFirstTick()
{
    CreatedCountdown created(0u);
    created.startAt(1000);
    created.host.events.clear();
    // The first tick finds 200 ms elapsed against a length of 0 ms, so the time is up at once and
    // the end runs as for any other preset.
    created.tickAt(1200);

    QCOMPARE(created.host.display(), QStringLiteral("00:00"));
    QCOMPARE(created.host.events, (QStringList{"restore", "alert", "close"}));
}

void TestCountdown::stopShowsThePresetAndFocusesStart()
{
    CreatedCountdown created(300u);
    created.startAt(0);
    created.tickAt(61000);
    // 61 whole seconds are gone: 300 - 61 = 239, which is 3 minutes and 59 seconds.
    QCOMPARE(created.host.display(), QStringLiteral("03:59"));
    QVERIFY(created.host.progress);
    created.host.events.clear();

    created.countdown.bbstopClick();
    QVERIFY(!created.host.progress);

    QVERIFY(!created.countdown.isRunning());
    // The buttons return in the reverse of the order in which the start switched them.
    QCOMPARE(created.host.events, (QStringList{"bbstop off", "bbstart on", "bbdec on", "bbinc on"}));
    QCOMPARE(created.host.display(), QStringLiteral("05:00"));
    QCOMPARE(created.host.title, QStringLiteral("Infuzo"));
    QCOMPARE(created.host.focused, Button::bbstart);
    QCOMPARE(created.countdown.preset(), 300u);

    // 400000 ms is well past the end at 300000, so only the stopped state can keep the alert away.
    created.tickAt(400000); // a stopped countdown never ends
    QVERIFY(!created.host.events.contains("alert"));
    created.countdown.FormDestroy();
    QCOMPARE(created.host.writtenPresets, (QList<std::uint32_t>{300u, 300u}));
}

void TestCountdown::closeRefusedOnlyWhileRunning()
{
    CreatedCountdown created;
    QVERIFY(created.countdown.FormCloseQuery());
    created.startAt(0);
    QVERIFY(!created.countdown.FormCloseQuery());
    created.countdown.bbstopClick();
    QVERIFY(created.countdown.FormCloseQuery());
}

void TestCountdown::keys_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<std::uint16_t>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<std::uint32_t>("preset");
    QTest::addColumn<int>("aboutBoxes");

    using namespace VirtualKey;
    QTest::newRow("Page Up") << false << VK_PRIOR << true << 195u << 0;
    QTest::newRow("numeric +") << false << VK_ADD << true << 195u << 0;
    QTest::newRow("Page Down") << false << VK_NEXT << true << 165u << 0;
    QTest::newRow("numeric -") << false << VK_SUBTRACT << true << 165u << 0;
    QTest::newRow("F1") << false << VK_F1 << true << 180u << 1;
    // The plus and minus of the main keyboard have codes of their own and are not step keys. They
    // must be reported as not consumed, so that the caller can pass them on.
    QTest::newRow("main keyboard +") << false << std::uint16_t{187} << false << 180u << 0;
    QTest::newRow("main keyboard -") << false << std::uint16_t{189} << false << 180u << 0;
    QTest::newRow("letter") << false << std::uint16_t{'A'} << false << 180u << 0;
    // While counting, the same keys neither act nor are consumed, F1 included: the preset stays at
    // 180 and no about box opens.
    QTest::newRow("running: Page Up") << true << VK_PRIOR << false << 180u << 0;
    QTest::newRow("running: numeric +") << true << VK_ADD << false << 180u << 0;
    QTest::newRow("running: Page Down") << true << VK_NEXT << false << 180u << 0;
    QTest::newRow("running: numeric -") << true << VK_SUBTRACT << false << 180u << 0;
    QTest::newRow("running: F1") << true << VK_F1 << false << 180u << 0;
}

void TestCountdown::keys()
{
    QFETCH(bool, running);
    QFETCH(std::uint16_t, key);
    QFETCH(bool, consumed);
    QFETCH(std::uint32_t, preset);
    QFETCH(int, aboutBoxes);

    CreatedCountdown created;
    if (running)
        created.startAt(0);

    QCOMPARE(created.countdown.FormKeyDown(key), consumed);
    QCOMPARE(created.countdown.preset(), preset);
    QCOMPARE(created.host.aboutBoxes, aboutBoxes);
}

void TestCountdown::enterStartsOnlyWhenIdle()
{
    CreatedCountdown created;
    QVERIFY(!created.countdown.FormShortCut(u'a'));
    QVERIFY(!created.countdown.isRunning());

    QVERIFY(created.countdown.FormShortCut(u'\r'));
    QVERIFY(created.countdown.isRunning());
    QCOMPARE(created.host.events.count("minimize"), 1);

    // The second Enter is left unconsumed and must not start again; a restart would show as a
    // second minimise.
    QVERIFY(!created.countdown.FormShortCut(u'\r'));
    QCOMPARE(created.host.events.count("minimize"), 1);
}

// The first timer event only arms the repeat, each later one steps by 15, and the click at the
// release adds one step more. Held for five events and clicked: 180 + 4 x 15 + 15 = 255. Without
// the click, as with the right button, it stays at 240.
void TestCountdown::autoRepeat_data()
{
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("timerEvents"); // 200 ms apart while the button is held
    QTest::addColumn<bool>("clicked");    // the release is a click (left button, over the button)
    QTest::addColumn<std::uint32_t>("preset");

    QTest::newRow("short click") << true << 0 << true << 195u;
    QTest::newRow("held 200 ms: armed only") << true << 1 << true << 195u;
    QTest::newRow("held 400 ms: first repeat") << true << 2 << true << 210u;
    QTest::newRow("held 1 s") << true << 5 << true << 255u;
    QTest::newRow("right button held 1 s") << true << 5 << false << 240u;
    QTest::newRow("right button short") << true << 0 << false << 180u;
    QTest::newRow("minus held 1 s") << false << 5 << true << 105u;
    QTest::newRow("minus right button held 1 s") << false << 5 << false << 120u;
}

void TestCountdown::autoRepeat()
{
    QFETCH(bool, plus);
    QFETCH(int, timerEvents);
    QFETCH(bool, clicked);
    QFETCH(std::uint32_t, preset);

    CreatedCountdown created;
    Countdown &countdown = created.countdown;
    plus ? countdown.bbincMouseDown() : countdown.bbdecMouseDown();
    QCOMPARE(countdown.pressedButton(), plus ? Button::bbinc : Button::bbdec);
    QVERIFY(created.host.repeatTimerEnabled);

    for (int i = 0; i < timerEvents; ++i)
        countdown.timerbtnTimer();
    // The release comes before the click, the order in which a Qt button reports them. The click's
    // own step therefore happens after the repeat has ended.
    plus ? countdown.bbincMouseUp() : countdown.bbdecMouseUp();
    if (clicked)
        plus ? countdown.bbincClick() : countdown.bbdecClick();

    QCOMPARE(countdown.preset(), preset);
    QVERIFY(!created.host.repeatTimerEnabled);
    QCOMPARE(countdown.pressedButton(), Button::none);
    QCOMPARE(countdown.repeatButton(), Button::none);

    // A late timer event after the release steps nothing.
    countdown.timerbtnTimer();
    QCOMPARE(countdown.preset(), preset);
}

// Creates a QCoreApplication, which the translators need for installation, but no GUI application,
// so the tests run without a display.
QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
