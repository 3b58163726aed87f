#include "countdown.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr std::uint32_t highestPresetToIncrease = 3584; // steps of 15 reach 3585 (59:45) at most
constexpr std::uint32_t lowestPresetToDecrease = 16;    // steps of 15 reach 15 (00:15) at least

// In the order of MainText; the translations are in the program's catalogue.
constexpr std::array<const char *, 4> mainTextSources{
    QT_TRANSLATE_NOOP("Countdown", "Start"),
    QT_TRANSLATE_NOOP("Countdown", "Stop"),
    QT_TRANSLATE_NOOP("Countdown", "Your tea is prepared"),
    QT_TRANSLATE_NOOP("Countdown", "OK"),
};

} // namespace

QString TwoDigits(std::uint32_t n)
{
    const QString digits = QString::number(n);
    return n < 10 ? QLatin1Char('0') + digits : digits;
}

QString FormatMinSec(std::uint32_t seconds)
{
    return TwoDigits(seconds / 60) + QLatin1Char(':') + TwoDigits(seconds % 60);
}

QString mainTexts(MainText text)
{
    return QCoreApplication::translate("Countdown", mainTextSources[static_cast<std::size_t>(text)]);
}

Countdown::Countdown(CountdownHost &host) : host(host) {}

void Countdown::FormCreate()
{
    m_appTitle = host.applicationTitle();
    host.setWindowCaption(m_appTitle + QLatin1Char(' ') + host.shortVersion());
    if (const std::optional<std::uint32_t> stored = host.readPreset())
        m_preset = *stored;
    ShowTime(m_preset);
    host.selectLanguage(); // before the first text is taken
    host.setButtonCaption(Button::bbstart, mainTexts(MainText::start));
    host.setButtonCaption(Button::bbstop, mainTexts(MainText::stop));
}

void Countdown::FormDestroy()
{
    StorePreset();
}

bool Countdown::FormKeyDown(std::uint16_t key)
{
    if (m_running)
        return false;
    switch (key) {
    case VirtualKey::VK_PRIOR:
    case VirtualKey::VK_ADD:
        IncPreset();
        return true;
    case VirtualKey::VK_NEXT:
    case VirtualKey::VK_SUBTRACT:
        DecPreset();
        return true;
    case VirtualKey::VK_F1:
        host.showAboutBox();
        return true;
    default:
        return false;
    }
}

bool Countdown::FormShortCut(char16_t charCode)
{
    if (m_running || charCode != u'\r')
        return false;
    bbstartClick();
    return true;
}

void Countdown::bbstartClick()
{
    host.setButtonEnabled(Button::bbinc, false);
    host.setButtonEnabled(Button::bbdec, false);
    host.setButtonEnabled(Button::bbstart, false);
    host.setButtonEnabled(Button::bbstop, true);
    m_startTick = host.tickCount();
    m_running = true;
    // Stored now as well as at the end, so that the steeping time outlives
    // whatever ends the program during the countdown (a lost display, a crash).
    StorePreset();
    host.prepareAlert();
    host.sleep(startWaitMilliseconds);
    host.minimizeApplication();
    host.scheduleTick(0); // the first tick shows the running time as soon as events flow again
}

void Countdown::StartWith(std::uint32_t seconds)
{
    m_preset = seconds;
    ShowTime(m_preset);
    bbstartClick();
}

void Countdown::bbstopClick()
{
    m_running = false;
    host.cancelTick();
    host.setButtonEnabled(Button::bbstop, false);
    host.setButtonEnabled(Button::bbstart, true);
    host.setButtonEnabled(Button::bbdec, true);
    host.setButtonEnabled(Button::bbinc, true);
    ShowTime(m_preset);
    host.focusButton(Button::bbstart);
}

// The remaining time comes from the tick counter at every tick, never from
// the number of timer events, so late or dropped events cause no drift. Each
// tick asks for the next one at the moment the shown second next changes
// (the end is such a moment too): one wake-up a second, each on time.
void Countdown::timerTimer()
{
    if (!m_running)
        return;
    const std::uint32_t now = host.tickCount();
    if (!TimeIsUp(now)) {
        ShowTime(m_preset - (now - m_startTick) / 1000u);
        host.scheduleTick(MillisecondsToNextSecond(now));
        return;
    }
    TimeUp();
}

// 1 to 1000. A tick that comes early finds the same second and asks again.
// A countdown longer than the counter's 49.7-day cycle also changes its shown
// time when the elapsed count wraps to 0, which is off the whole seconds.
std::uint32_t Countdown::MillisecondsToNextSecond(std::uint32_t now) const
{
    const std::uint32_t elapsed = now - m_startTick;
    const std::uint32_t toNextSecond = 1000u - elapsed % 1000u;
    const std::uint64_t toWrap = (std::uint64_t{1} << 32) - elapsed;
    return toWrap < toNextSecond ? static_cast<std::uint32_t>(toWrap) : toNextSecond;
}

// Measured as time elapsed since the start rather than against an end tick
// (start + preset): where that wraps past 2^32, "now >= end" would hold at the
// first tick. The preset in milliseconds may exceed 32 bits, hence the 64-bit comparison.
bool Countdown::TimeIsUp(std::uint32_t now) const
{
    const std::uint32_t elapsed = now - m_startTick;
    return std::uint64_t{elapsed} >= std::uint64_t{m_preset} * 1000u;
}

void Countdown::TimeUp()
{
    ShowTime(0); // still running, so the title shows "[00:00]" while the alert is open
    m_running = false;
    host.restoreApplication();
    host.showAlert();
    host.closeMainWindow();
}

void Countdown::timerbtnTimer()
{
    if (m_repeatButton == Button::none)
        m_repeatButton = m_pressedButton; // the first event only arms the repeat
    else if (m_repeatButton == Button::bbinc)
        IncPreset();
    else if (m_repeatButton == Button::bbdec)
        DecPreset();
}

void Countdown::StepButtonDown(Button button)
{
    m_pressedButton = button;
    host.setRepeatTimerEnabled(true);
}

void Countdown::StepButtonUp()
{
    host.setRepeatTimerEnabled(false);
    m_repeatButton = Button::none;
    m_pressedButton = Button::none;
}

void Countdown::ShowTime(std::uint32_t seconds)
{
    const QString time = FormatMinSec(seconds);
    host.setDisplayText(time);
    host.setApplicationTitle(m_running ? m_appTitle + QStringLiteral(" - [") + time + QLatin1Char(']')
                                       : m_appTitle);
    // While running the shown seconds never exceed the preset, and are above
    // zero only when the preset is.
    host.setProgress(m_running && seconds > 0
                         ? std::optional<double>(double(m_preset - seconds) / double(m_preset))
                         : std::nullopt);
}

void Countdown::IncPreset()
{
    if (m_preset > highestPresetToIncrease)
        return;
    m_preset += presetStep;
    ShowTime(m_preset);
}

void Countdown::DecPreset()
{
    if (m_preset < lowestPresetToDecrease)
        return;
    m_preset -= presetStep;
    ShowTime(m_preset);
}
