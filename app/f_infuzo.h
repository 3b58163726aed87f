#pragma once
// The timer window: the display, the plus and minus buttons that step the
// preset, Start and Stop. It lays out its components, turns their events and
// the keys into calls of the countdown, and carries out what the countdown
// asks of its host on the real desktop.

#include "countdown.h"
#include "launcherprogress.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QTimer;
namespace DUvada {
class TDUvadaLiquidIndicator;
}
class Tfinfuzo2;
namespace Platform {
class DesktopNotification;
}

// The display's stored settings in the timer window, then Loaded: five
// 9-segment cells of 193 x 65 in the window's colours.
void SetUpTimerDisplay(DUvada::TDUvadaLiquidIndicator &lcd);

class Tfinfuzo : public QWidget, private CountdownHost
{
    Q_OBJECT

public:
    explicit Tfinfuzo(QWidget *parent = nullptr);
    ~Tfinfuzo() override;

    // The window shown modally when the time is up.
    void setAlertWindow(Tfinfuzo2 *window) { alertWindow = window; }
    const Countdown &state() const { return countdown; }
    // Makes the given length the preset and starts the countdown, as Start does.
    void startCountdown(std::uint32_t seconds) { countdown.StartWith(seconds); }
    // Stores the preset now, as it is stored when the window goes.
    void storePreset() { countdown.StorePreset(); }

    // Components, in the order of the window's layout.
    QPushButton *bbinc = nullptr;
    QPushButton *bbdec = nullptr;
    QPushButton *bbstart = nullptr;
    QPushButton *bbstop = nullptr;
    DUvada::TDUvadaLiquidIndicator *lcd = nullptr;
    QTimer *timer = nullptr;
    QTimer *timerbtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateComponents();
    void CreateDisplay();
    void NameComponents();
    void RaiseAlert();
    void ConnectEvents();
    bool KeyPressed(const QKeyEvent &event);
    void StepButtonMouse(QObject *button, bool down);
    QPushButton *ButtonOf(Button button) const;

    // CountdownHost
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
    QString applicationTitle() override;
    void setApplicationTitle(const QString &title) override;
    void setWindowCaption(const QString &text) override;
    void setProgress(std::optional<double> elapsedPart) override;
    void setDisplayText(const QString &text) override;
    void setButtonCaption(Button button, const QString &text) override;
    void setButtonEnabled(Button button, bool enabled) override;
    void focusButton(Button button) override;
    void setRepeatTimerEnabled(bool enabled) override;
    void scheduleTick(std::uint32_t milliseconds) override;
    void cancelTick() override;
    void prepareAlert() override;
    void minimizeApplication() override;
    void restoreApplication() override;
    void showAlert() override;
    void closeMainWindow() override;
    QString shortVersion() override;
    void selectLanguage() override;
    void showAboutBox() override;
    std::optional<std::uint32_t> readPreset() override;
    void writePreset(std::uint32_t preset) override;

    Countdown countdown{*this};
    Tfinfuzo2 *alertWindow = nullptr;
    Platform::DesktopNotification *notification = nullptr; // "your tea is ready" on the desktop
    Platform::LauncherProgress launcherProgress;
    QString caption; // "Infuzo 1.4": the window's title while no countdown runs
};

// The key's virtual-key code as the countdown knows it, 0 for a key it does
// not know; the keypad's + and - differ from those of the main keyboard.
std::uint16_t VirtualKeyOf(const QKeyEvent &event);
