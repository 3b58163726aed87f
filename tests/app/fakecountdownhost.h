/*
 * Stands in for the real host in tests: the countdown's calls end up in plain public fields, which
 * a test presets before and inspects afterwards. Time moves only when the test changes the counter
 * or the countdown sleeps. A requested tick is merely noted, so the test has to deliver it to the
 * countdown itself. The two callbacks run inside the host call they belong to, which lets a test
 * act while that call is still in progress.
 */
#pragma once
// A CountdownHost that records what the countdown does, with a tick counter
// the test sets by hand.

#include "countdown.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class FakeCountdownHost : public CountdownHost
{
public:
    std::uint32_t tick = 0;
    QString title = QStringLiteral("Infuzo");
    QString version = QStringLiteral("1.4");
    // What readPreset returns. Written presets go to writtenPresets alone, so they are not read
    // back unless the test copies them here.
    std::optional<std::uint32_t> storedPreset;

    QString caption;
    QStringList titles;
    QStringList displayTexts;
    // Empty both before the first call and after a call that passes no value.
    std::optional<double> progress;
    QMap<Button, QString> buttonCaptions;
    QMap<Button, bool> buttonEnabled{
        {Button::bbinc, true}, {Button::bbdec, true}, {Button::bbstart, true}, {Button::bbstop, false}};
    Button focused = Button::none;
    bool repeatTimerEnabled = false;
    // The delay of each tick the countdown asked for, and the tick counter's
    // value at which the one still pending is due.
    QList<std::uint32_t> tickRequests;
    // Holds one tick at most: a new request replaces the old one. It stays set after its time has
    // passed, until it is cancelled, replaced or cleared by the test.
    std::optional<std::uint32_t> pendingTickAt;
    int alertPreparations = 0;
    QList<std::uint32_t> writtenPresets;
    int aboutBoxes = 0;
    int languageSelections = 0;
    // Calls that change the window or the application, in order.
    QStringList events;
    // Runs while the alert is "open".
    std::function<void()> whileAlertOpen;
    // Runs as the language is chosen.
    std::function<void()> whileSelectingLanguage;

    std::uint32_t tickCount() override { return tick; }
    void sleep(std::uint32_t milliseconds) override
    {
        events << QStringLiteral("sleep %1").arg(milliseconds);
        // Advances the counter instead of blocking: at 1000, a sleep of 250 leaves 1250. A tick
        // falling due meanwhile is not delivered.
        tick += milliseconds;
    }
    QString applicationTitle() override { return title; }
    void setApplicationTitle(const QString &text) override
    {
        // Later reads of the title see the new text. The initial title is not in the list, which
        // holds only what was set.
        title = text;
        titles << text;
    }
    void setWindowCaption(const QString &text) override { caption = text; }
    void setProgress(std::optional<double> elapsedPart) override { progress = elapsedPart; }
    void setDisplayText(const QString &text) override { displayTexts << text; }
    void setButtonCaption(Button button, const QString &text) override { buttonCaptions[button] = text; }
    void setButtonEnabled(Button button, bool enabled) override
    {
        buttonEnabled[button] = enabled;
        // Recorded as "bbstart off", for example, so that a test can check its order against the
        // window calls.
        events << QStringLiteral("%1 %2").arg(name(button), enabled ? "on" : "off");
    }
    void focusButton(Button button) override { focused = button; }
    void setRepeatTimerEnabled(bool enabled) override { repeatTimerEnabled = enabled; }
    void scheduleTick(std::uint32_t milliseconds) override
    {
        tickRequests << milliseconds;
        // Unsigned addition wraps as the tick counter does: 0xFFFFFFF0 plus 0x20 gives 0x10.
        pendingTickAt = tick + milliseconds;
    }
    // The history in tickRequests is kept.
    void cancelTick() override { pendingTickAt.reset(); }
    void prepareAlert() override { ++alertPreparations; }
    void minimizeApplication() override { events << QStringLiteral("minimize"); }
    void restoreApplication() override { events << QStringLiteral("restore"); }
    void showAlert() override
    {
        // Recorded before the callback, so whatever the callback causes is listed after "alert".
        events << QStringLiteral("alert");
        if (whileAlertOpen)
            whileAlertOpen();
    }
    void closeMainWindow() override { events << QStringLiteral("close"); }
    QString shortVersion() override { return version; }
    void selectLanguage() override
    {
        ++languageSelections;
        if (whileSelectingLanguage)
            whileSelectingLanguage();
    }
    void showAboutBox() override { ++aboutBoxes; }
    std::optional<std::uint32_t> readPreset() override { return storedPreset; }
    void writePreset(std::uint32_t preset) override { writtenPresets << preset; }

    // The text shown last, or an empty string before the first one.
    QString display() const { return displayTexts.isEmpty() ? QString() : displayTexts.last(); }

    static QString name(Button button)
    {
        switch (button) {
        case Button::bbinc:
            return QStringLiteral("bbinc");
        case Button::bbdec:
            return QStringLiteral("bbdec");
        case Button::bbstart:
            return QStringLiteral("bbstart");
        case Button::bbstop:
            return QStringLiteral("bbstop");
        case Button::none:
            break;
        }
        return QStringLiteral("none");
    }
};
