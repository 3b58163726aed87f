#include "f_infuzo.h"

#include "application.h"
#include "buildinfo.h"
#include "duvadaliquidindicator.h"
#include "f_infuzo2.h"
#include "formlook.h"
#include "notification.h"
#include "settingsstore.h"
#include "indicatortypes.h"
#include "tickcount.h"
#include "workarounds.h"
#include "zelkdialogs.h"
#include "zelkutils.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <array>

using DUvada::TDUvadaLiquidIndicator;

namespace {

constexpr QSize clientSize{248, 120};
constexpr QRect lcdGeometry{8, 8, 193, 65};
constexpr int repeatInterval = 200; // milliseconds
const QString presetValueName = QStringLiteral("Preset");

// The program's desktop file and icon name, unless the program body set another.
QString DesktopFileId()
{
    return QGuiApplication::desktopFileName().isEmpty() ? QString::fromLatin1(Build::applicationId)
                                                        : QGuiApplication::desktopFileName();
}

Platform::DesktopNotification::Content TeaReadyNotification()
{
    const QString id = DesktopFileId();
    return {QStringLiteral("Infuzo"), id, mainTexts(MainText::alertMessage), id, Tfinfuzo::tr("Show")};
}

// The four buttons in tab order.
struct ButtonLayout {
    QPushButton *Tfinfuzo::*button;
    QRect geometry;
    const char *glyph;
    bool twoImages;
    bool signalsOnFace; // the glyph's red or green lies on the button's face
    bool bigBoldFont;
};

// The stopwatch's red hand lies on its white dial.
constexpr std::array<ButtonLayout, 4> buttonLayouts{{
    {&Tfinfuzo::bbinc, {208, 8, 33, 33}, ":/glyphs/plus.xpm", false, true, false},
    {&Tfinfuzo::bbdec, {208, 40, 33, 33}, ":/glyphs/minus.xpm", false, true, false},
    {&Tfinfuzo::bbstart, {8, 80, 113, 33}, ":/glyphs/start.xpm", true, false, true},
    {&Tfinfuzo::bbstop, {128, 80, 113, 33}, ":/glyphs/stop.xpm", true, true, true},
}};

QPushButton *CreateButton(QWidget *parent, const ButtonLayout &layout)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(layout.geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true); // Enter presses the focused button, as on Windows
    SetButtonGlyph(button, QString::fromLatin1(layout.glyph), layout.twoImages, layout.signalsOnFace);
    if (layout.bigBoldFont)
        button->setFont(DialogFont(13, true));
    return button;
}

} // namespace

std::uint16_t VirtualKeyOf(const QKeyEvent &event)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_PageUp:
        return VirtualKey::VK_PRIOR;
    case Qt::Key_PageDown:
        return VirtualKey::VK_NEXT;
    case Qt::Key_Plus:
        return keypad ? VirtualKey::VK_ADD : 0;
    case Qt::Key_Minus:
        return keypad ? VirtualKey::VK_SUBTRACT : 0;
    case Qt::Key_F1:
        return VirtualKey::VK_F1;
    default:
        return 0;
    }
}

Tfinfuzo::Tfinfuzo(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      launcherProgress(DesktopFileId())
{
    setFixedSize(clientSize);
    setFont(DialogFont(11));
    setWindowTitle(QStringLiteral("Infuzo"));
    CreateComponents();
    ConnectEvents();
    CentreOnDesktop(this);
    countdown.FormCreate();
    NameComponents();
}

Tfinfuzo::~Tfinfuzo()
{
    countdown.FormDestroy();
}

void Tfinfuzo::CreateComponents()
{
    for (const ButtonLayout &layout : buttonLayouts)
        this->*layout.button = CreateButton(this, layout);
    bbstart->setDefault(true);
    bbstop->setEnabled(false);
    CreateDisplay();
    setTabOrder(bbinc, bbdec);
    setTabOrder(bbdec, bbstart);
    setTabOrder(bbstart, bbstop);
    bbstart->setFocus();

    // The countdown asks for each of its ticks; no timer runs while idle.
    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timerbtn = new QTimer(this);
    timerbtn->setInterval(repeatInterval);

    notification = new Platform::DesktopNotification(this);
}

// The step buttons show only a glyph; screen readers read these names. Start
// and Stop are named by their captions.
void Tfinfuzo::NameComponents()
{
    bbinc->setAccessibleName(tr("15 seconds more"));
    bbdec->setAccessibleName(tr("15 seconds less"));
}

void SetUpTimerDisplay(TDUvadaLiquidIndicator &lcd)
{
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(lcdGeometry.width());
    lcd.setIndicatorHeight(lcdGeometry.height());
    lcd.setIndicatorGap(4);
    lcd.setIndicatorstring(QByteArrayLiteral("00:00"));
    lcd.setIndicatorKind(DUvada::ik9segment);
    lcd.setOuterBevelWidth(1);
    lcd.setBevelColor(DUvada::clBtnFace);
    lcd.setBackColor(DUvada::clBtnFace);
    lcd.setNumberForeColor(DUvada::clWindowText);
    lcd.setNumberBackColor(DUvada::clBtnFace);
    lcd.Loaded();
}

void Tfinfuzo::CreateDisplay()
{
    lcd = new TDUvadaLiquidIndicator(this);
    lcd->setGeometry(lcdGeometry);
    SetUpTimerDisplay(*lcd);
}

void Tfinfuzo::ConnectEvents()
{
    connect(timer, &QTimer::timeout, this, [this] { countdown.timerTimer(); });
    connect(timerbtn, &QTimer::timeout, this, [this] { countdown.timerbtnTimer(); });
    connect(bbinc, &QPushButton::clicked, this, [this] { countdown.bbincClick(); });
    connect(bbdec, &QPushButton::clicked, this, [this] { countdown.bbdecClick(); });
    connect(bbstart, &QPushButton::clicked, this, [this] { countdown.bbstartClick(); });
    connect(bbstop, &QPushButton::clicked, this, [this] { countdown.bbstopClick(); });
    connect(notification, &Platform::DesktopNotification::activated, this, &Tfinfuzo::RaiseAlert);

    // The window sees every key before the focused component does, and the
    // step buttons report presses of any mouse button, which QPushButton
    // itself ignores for all but the left one.
    installEventFilter(this);
    for (QWidget *component :
         {static_cast<QWidget *>(bbinc), static_cast<QWidget *>(bbdec), static_cast<QWidget *>(bbstart),
          static_cast<QWidget *>(bbstop), static_cast<QWidget *>(lcd)})
        component->installEventFilter(this);
}

bool Tfinfuzo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key a component passes on reaches the window again; act on it once.
        if (watched == this && focusWidget() && focusWidget() != this)
            break;
        return KeyPressed(static_cast<const QKeyEvent &>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        StepButtonMouse(watched, true);
        break;
    case QEvent::MouseButtonRelease:
        StepButtonMouse(watched, false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter first (it starts the countdown whichever component has the focus),
// then the keys of the window itself; true when the key goes no further.
bool Tfinfuzo::KeyPressed(const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter && countdown.FormShortCut(u'\r'))
        return true;
    const std::uint16_t key = VirtualKeyOf(event);
    return key != 0 && countdown.FormKeyDown(key);
}

void Tfinfuzo::StepButtonMouse(QObject *button, bool down)
{
    if (button == bbinc)
        down ? countdown.bbincMouseDown() : countdown.bbincMouseUp();
    else if (button == bbdec)
        down ? countdown.bbdecMouseDown() : countdown.bbdecMouseUp();
}

void Tfinfuzo::closeEvent(QCloseEvent *event)
{
    if (countdown.FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

QPushButton *Tfinfuzo::ButtonOf(Button button) const
{
    switch (button) {
    case Button::bbinc:
        return bbinc;
    case Button::bbdec:
        return bbdec;
    case Button::bbstart:
        return bbstart;
    case Button::bbstop:
        return bbstop;
    case Button::none:
        break;
    }
    return nullptr;
}

std::uint32_t Tfinfuzo::tickCount()
{
    return Platform::GetTickCount();
}

void Tfinfuzo::sleep(std::uint32_t milliseconds)
{
    Platform::Sleep(milliseconds);
}

QString Tfinfuzo::applicationTitle()
{
    return Platform::ApplicationTitle();
}

// The taskbar shows the window's title: the caption while no countdown runs,
// the application title with the remaining time while one runs or has ended.
void Tfinfuzo::setApplicationTitle(const QString &title)
{
    Platform::SetApplicationTitle(title);
    Platform::SetTitleTicking(countdown.isRunning());
    setWindowTitle(countdown.isRunning() ? title : caption);
}

void Tfinfuzo::setWindowCaption(const QString &text)
{
    caption = text;
    setWindowTitle(text);
}

// Comes with each new second's title, so it costs no wake-up of its own.
void Tfinfuzo::setProgress(std::optional<double> elapsedPart)
{
    elapsedPart ? launcherProgress.show(*elapsedPart) : launcherProgress.hide();
}

void Tfinfuzo::setDisplayText(const QString &text)
{
    lcd->setIndicatorstring(text.toLatin1());
}

void Tfinfuzo::setButtonCaption(Button button, const QString &text)
{
    if (QPushButton *target = ButtonOf(button))
        target->setText(text);
}

// A focused button that is disabled would pass the focus on to the next one,
// so that Enter or Space on the restored window pressed Stop during a
// countdown. The window itself takes the focus instead.
//
// Start disables the focused button a moment before the window is minimised.
// On Wayland, Qt answers a focus move with a request to activate the window,
// which reached the compositor after the minimise and brought the window back
// (Plasma, GNOME). The window has the focus at that moment anyway (the key or
// click that pressed Start went to it), so the move goes without that request:
// the focus lands on the window at once, and the window stays minimised.
void Tfinfuzo::setButtonEnabled(Button button, bool enabled)
{
    QPushButton *target = ButtonOf(button);
    if (!target)
        return;
    Platform::MoveFocusWithoutActivation([&] {
        if (!enabled && focusWidget() == target)
            setFocus(Qt::OtherFocusReason);
        target->setEnabled(enabled);
    });
}

void Tfinfuzo::focusButton(Button button)
{
    if (QPushButton *target = ButtonOf(button))
        target->setFocus();
}

void Tfinfuzo::setRepeatTimerEnabled(bool enabled)
{
    enabled ? timerbtn->start() : timerbtn->stop();
}

void Tfinfuzo::scheduleTick(std::uint32_t milliseconds)
{
    timer->start(static_cast<int>(milliseconds));
}

void Tfinfuzo::cancelTick()
{
    timer->stop();
}

void Tfinfuzo::prepareAlert()
{
    if (alertWindow)
        alertWindow->PrepareSound();
}

void Tfinfuzo::minimizeApplication()
{
    Platform::MinimizeApplication();
}

void Tfinfuzo::restoreApplication()
{
    Platform::RestoreApplication();
}

// Besides the alert on the screen, a notification on the desktop: on Wayland
// the program cannot keep the alert above others, and the compositor may keep
// the timer window minimised. It goes as the alert closes, however the alert
// is closed. On Wayland the timer window comes back once the alert has the
// focus, if the compositor allows it (see RestoreApplicationFrom).
void Tfinfuzo::showAlert()
{
    if (!alertWindow)
        return;
    notification->show(TeaReadyNotification());
    Platform::RestoreApplicationFrom(alertWindow);
    alertWindow->exec();
    notification->close();
}

void Tfinfuzo::RaiseAlert()
{
    if (!alertWindow || !alertWindow->isVisible())
        return;
    alertWindow->raise();
    alertWindow->activateWindow();
}

void Tfinfuzo::closeMainWindow()
{
    close();
}

QString Tfinfuzo::shortVersion()
{
    return ShortVersion(GetFileVersionText(Platform::ProgramPath()));
}

void Tfinfuzo::selectLanguage()
{
    SelectLanguage();
}

void Tfinfuzo::showAboutBox()
{
    ShowAboutBox();
}

std::optional<std::uint32_t> Tfinfuzo::readPreset()
{
    return Platform::SettingsStore().readInteger(presetValueName);
}

void Tfinfuzo::writePreset(std::uint32_t preset)
{
    // A failed write leaves the stored file as it was and one line in the log;
    // the user is not troubled with it.
    Platform::SettingsStore().writeInteger(presetValueName, preset);
}
