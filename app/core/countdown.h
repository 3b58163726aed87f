#pragma once
// The tea timer's countdown: the preset and its bounds, start, the ticks that
// run the remaining time down, stop, the auto-repeat of the step buttons and
// the window's keys. It is plain logic; everything it does to the outside
// world goes through a CountdownHost, which the timer window supplies and
// tests replace with a fake.

#include <QString>

#include <cstdint>
#include <optional>

// The timer window's four buttons; `none` stands for no button.
enum class Button { none, bbinc, bbdec, bbstart, bbstop };

// Virtual-key codes of the keys the timer window acts on.
namespace VirtualKey {
constexpr std::uint16_t VK_PRIOR = 33;     // Page Up
constexpr std::uint16_t VK_NEXT = 34;      // Page Down
constexpr std::uint16_t VK_ADD = 107;      // numeric keypad +
constexpr std::uint16_t VK_SUBTRACT = 109; // numeric keypad -
constexpr std::uint16_t VK_F1 = 112;
} // namespace VirtualKey

// What the countdown needs from its surroundings.
class CountdownHost
{
public:
    virtual ~CountdownHost() = default;

    // The system tick counter: milliseconds, 32 bits, wrapping.
    virtual std::uint32_t tickCount() = 0;
    // Blocks for the given number of milliseconds.
    virtual void sleep(std::uint32_t milliseconds) = 0;

    virtual QString applicationTitle() = 0;
    virtual void setApplicationTitle(const QString &title) = 0;
    virtual void setWindowCaption(const QString &caption) = 0;
    // The part of the running countdown gone, 0 to 1, shown with the title
    // (on the launcher); nothing while no countdown runs and once the time is up.
    virtual void setProgress(std::optional<double> elapsedPart) = 0;
    // The text of the display.
    virtual void setDisplayText(const QString &text) = 0;
    virtual void setButtonCaption(Button button, const QString &caption) = 0;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    virtual void focusButton(Button button) = 0;
    virtual void setRepeatTimerEnabled(bool enabled) = 0;
    // Asks for one call of timerTimer after the given milliseconds, in place
    // of any call asked for before; cancelTick withdraws it.
    virtual void scheduleTick(std::uint32_t milliseconds) = 0;
    virtual void cancelTick() = 0;
    // Gets the alert ready (its sound loaded) well before it is due.
    virtual void prepareAlert() = 0;

    virtual void minimizeApplication() = 0;
    virtual void restoreApplication() = 0;
    // Shows the alert window modally; returns once it has closed.
    virtual void showAlert() = 0;
    virtual void closeMainWindow() = 0;

    // The short version of the running program ("1.4"), empty when unknown.
    virtual QString shortVersion() = 0;
    // Chooses the text language once for the whole program: from then on the
    // texts below come translated.
    virtual void selectLanguage() = 0;
    virtual void showAboutBox() = 0;

    // The stored preset, or nothing when there is none usable.
    virtual std::optional<std::uint32_t> readPreset() = 0;
    // Stores the preset; failures are the host's to swallow.
    virtual void writePreset(std::uint32_t preset) = 0;
};

// The decimal text of n, with a leading "0" below 10 (7 gives "07", 123 "123").
QString TwoDigits(std::uint32_t n);
// Seconds as minutes and seconds, "mm:ss"; minutes are not limited (7200 gives "120:00").
QString FormatMinSec(std::uint32_t seconds);

// The captions of the timer window and the texts of the alert window.
enum class MainText { start, stop, alertMessage, alertButton };
// The text in the language chosen by selectLanguage (translated in the
// context "Countdown"); English before any is chosen.
QString mainTexts(MainText text);

class Countdown
{
public:
    static constexpr std::uint32_t defaultPreset = 180;
    static constexpr std::uint32_t presetStep = 15;
    static constexpr std::uint32_t startWaitMilliseconds = 200;

    explicit Countdown(CountdownHost &host);

    std::uint32_t preset() const { return m_preset; } // seconds
    bool isRunning() const { return m_running; }
    std::uint32_t startTick() const { return m_startTick; } // milliseconds of the tick counter
    QString appTitle() const { return m_appTitle; }
    Button pressedButton() const { return m_pressedButton; }
    Button repeatButton() const { return m_repeatButton; }

    void FormCreate();
    // Stores the preset, as the window goes.
    void FormDestroy();
    // Stores the preset now; Start does too.
    void StorePreset() { host.writePreset(m_preset); }
    bool FormCloseQuery() const { return !m_running; }
    // True when the key was consumed and must not reach the focused control.
    bool FormKeyDown(std::uint16_t key);
    // True when the key was handled (Enter starts the countdown).
    bool FormShortCut(char16_t charCode);

    void bbstartClick();
    // Makes the given length the preset and starts it, as Start does (the
    // command line's --time).
    void StartWith(std::uint32_t seconds);
    void bbstopClick();
    void bbincClick() { IncPreset(); }
    void bbdecClick() { DecPreset(); }
    void bbincMouseDown() { StepButtonDown(Button::bbinc); }
    void bbdecMouseDown() { StepButtonDown(Button::bbdec); }
    void bbincMouseUp() { StepButtonUp(); }
    void bbdecMouseUp() { StepButtonUp(); }
    void timerTimer();
    void timerbtnTimer();

    void ShowTime(std::uint32_t seconds);
    void IncPreset();
    void DecPreset();

private:
    bool TimeIsUp(std::uint32_t now) const;
    std::uint32_t MillisecondsToNextSecond(std::uint32_t now) const;
    void TimeUp();
    void StepButtonDown(Button button);
    void StepButtonUp();

    CountdownHost &host;
    std::uint32_t m_preset = defaultPreset;
    bool m_running = false;
    std::uint32_t m_startTick = 0;
    QString m_appTitle;
    Button m_pressedButton = Button::none;
    Button m_repeatButton = Button::none;
};
