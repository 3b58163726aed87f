// The real timer and alert windows on the offscreen platform: their
// components and layout, keys, Enter, the step buttons' mouse handling,
// refused closing, and a countdown of zero seconds through the alert to the
// stored preset.

#include "application.h"
#include "duvadaliquidindicator_p.h"
#include "f_infuzo.h"
#include "f_infuzo2.h"
#include "windowtestmain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using DUvada::IndicatorState;
using DUvada::TDUvadaLiquidIndicator;

namespace {

// Built from XDG_CONFIG_HOME as it stands at the call. StorePresetText and StoredSettings both
// take the path from here, so what one writes is what the other reads. With the variable unset,
// the path would be relative to the working directory.
QString SettingsFile()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Quellin/Infuzo.conf"));
}

// Replaces the whole file, so no key written by an earlier window survives. Call it before
// building the window that is to read the preset. QVERIFY needs a void function and, when it
// fails, leaves only this helper, not the test that called it.
void StorePresetText(const QByteArray &content)
{
    // Opening a file for writing does not create its folders, and a fresh configuration folder has
    // none yet. mkpath also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    QFile file(SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile is closed and flushed as it goes out of scope, so the content is in the file once
    // this function returns.
    file.write(content);
}

// A file that is missing or cannot be opened gives an empty array, which fails a check for a
// stored key in the same way as a file without that key.
QByteArray StoredSettings()
{
    QFile file(SettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data tables are built before any window exists, so their rows carry names, and each test
// turns a name into the button of its own window. A name that is not in the map gives a null
// pointer.
QPushButton *ButtonNamed(const Tfinfuzo &window, const QString &name)
{
    const QMap<QString, QPushButton *> buttons{{"bbinc", window.bbinc},
                                               {"bbdec", window.bbdec},
                                               {"bbstart", window.bbstart},
                                               {"bbstop", window.bbstop}};
    return buttons.value(name);
}

// The text is read by property name through the meta-object. The string must match the declared
// property exactly; an unknown name would give an empty array, not a build error.
QByteArray DisplayText(const Tfinfuzo &window)
{
    return window.lcd->property("Indicatorstring").toByteArray();
}

// A timer window as the program body sets it up, shown and active.
struct ShownWindows {
    // Members are destroyed in reverse order: the alert goes first, then the timer window, which
    // stores its preset as it goes.
    Tfinfuzo finfuzo;
    Tfinfuzo2 finfuzo2;

    // The main window is registered and given its alert before it is shown, so both are in place
    // before a test can start a countdown. The alert stays hidden. Activation is only requested
    // here; a test that depends on it has to wait for it.
    ShownWindows()
    {
        Platform::SetMainWindow(&finfuzo);
        finfuzo.setAlertWindow(&finfuzo2);
        finfuzo.show();
        finfuzo.activateWindow();
    }
};

} // namespace

// Each test builds its own windows, because a window takes its preset from the settings file when
// built and writes it back at its end. The _data slots supply the rows for the slot of the same
// name.
class TestTimerWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void timerWindowLayout_data();
    void timerWindowLayout();
    void displaySettings();
    void tabOrderAndFocus();
    void alertWindowLayout();

    void keysStepThePreset_data();
    void keysStepThePreset();
    void enterStartsWhateverHasFocus_data();
    void enterStartsWhateverHasFocus();
    void enterAndSpaceDoNothingWhileCounting_data();
    void enterAndSpaceDoNothingWhileCounting();
    void closeRefusedWhileRunning();
    void stepButtonsRepeatWithAnyMouseButton();

    void screenReadersFindEveryControl_data();
    void screenReadersFindEveryControl();
    void plusActionStepsAndTheDisplayTellsIt();

    void alertClosesByEnterClickOrCloseBox_data();
    void alertClosesByEnterClickOrCloseBox();
    void zeroPresetRunsThroughTheAlertToTheEnd();
};

// Qt Test calls this before each test function and again before each data row. A group without a
// Preset key makes the window start at 180 seconds, shown as 03:00. Without this reset, a preset
// of 165 left by one test would become the starting value of the next.
void TestTimerWindow::init()
{
    StorePresetText("[General]\n");
}

// The rectangles are x, y, width, height. The right-hand buttons end at the same edge, 208 + 33 =
// 128 + 113 = 241, which leaves 7 pixels of the 248 wide window; the lower row ends at 80 + 33 =
// 113, 7 above the bottom. Only Stop starts disabled.
void TestTimerWindow::timerWindowLayout_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("bbinc") << "bbinc" << QRect(208, 8, 33, 33) << "" << true;
    QTest::newRow("bbdec") << "bbdec" << QRect(208, 40, 33, 33) << "" << true;
    QTest::newRow("bbstart") << "bbstart" << QRect(8, 80, 113, 33) << "Start" << true;
    QTest::newRow("bbstop") << "bbstop" << QRect(128, 80, 113, 33) << "Stop" << false;
}

// The window is never shown here, so geometry, captions and enabled states must all be in place
// when the constructor returns.
void TestTimerWindow::timerWindowLayout()
{
    QFETCH(QString, component);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    Tfinfuzo window;
    QPushButton *button = ButtonNamed(window, component);

    QCOMPARE(window.size(), QSize(248, 120));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The step buttons have no caption, so without an icon they would appear blank.
    QVERIFY(!button->icon().isNull());
    QCOMPARE(window.bbstart->isDefault(), true);
    QVERIFY(!window.timer->isActive()); // the countdown's timer runs only while it counts
    // A single-shot timer stops after each timeout, so the countdown has to start it again for
    // every further tick.
    QVERIFY(window.timer->isSingleShot());
    QCOMPARE(window.timer->timerType(), Qt::PreciseTimer);
    QCOMPARE(window.timerbtn->interval(), 200);
    QVERIFY(!window.timerbtn->isActive());
}

// The display's own width and height properties must agree with the widget's geometry, 193 by 65;
// a change to one needs the same change to the other.
void TestTimerWindow::displaySettings()
{
    Tfinfuzo window;
    const TDUvadaLiquidIndicator *lcd = window.lcd;

    QVERIFY(IndicatorState(*lcd).isLoaded());
    QCOMPARE(lcd->geometry(), QRect(8, 8, 193, 65));
    QCOMPARE(lcd->property("SignNumber").toInt(), 5);
    QCOMPARE(lcd->property("IndicatorWidth").toInt(), 193);
    QCOMPARE(lcd->property("IndicatorHeight").toInt(), 65);
    QCOMPARE(lcd->property("IndicatorGap").toInt(), 4);
    QCOMPARE(lcd->property("OuterBevelWidth").toInt(), 1);
    QCOMPARE(DisplayText(window), QByteArray("03:00"));
    // This is the idle caption. While counting, the title takes the form "Infuzo - [03:00]", and
    // it returns to this one on Stop.
    QCOMPARE(window.windowTitle(), QStringLiteral("Infuzo 1.4"));
}

void TestTimerWindow::tabOrderAndFocus()
{
    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;
    // Activation arrives through the event loop, so the initial focus is checked only after the
    // window has really become active.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QCOMPARE(window.focusWidget(), window.bbstart);
    QCOMPARE(window.bbinc->nextInFocusChain(), window.bbdec);
    QCOMPARE(window.bbdec->nextInFocusChain(), window.bbstart);
    QCOMPARE(window.bbstart->nextInFocusChain(), window.bbstop);
    // With this policy neither Tab nor a click can move the focus to the display.
    QCOMPARE(window.lcd->focusPolicy(), Qt::NoFocus);
}

// The alert is built by itself, without a timer window, so its layout must not depend on one.
void TestTimerWindow::alertWindowLayout()
{
    Tfinfuzo2 alert;

    QCOMPARE(alert.size(), QSize(392, 112));
    QCOMPARE(alert.windowTitle(), QStringLiteral("Infuzo"));
    QVERIFY(alert.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!alert.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(alert.image->geometry(), QRect(16, 16, 32, 32));
    QCOMPARE(alert.image->pixmap().size(), QSize(32, 32));
    QCOMPARE(alert.lmessage->pos(), QPoint(64, 16));
    QCOMPARE(alert.lmessage->text(), QStringLiteral("Your tea is prepared"));
    QCOMPARE(alert.lmessage->font().pixelSize(), 32);
    // right() is the last pixel column inside the label, x + width - 1. Starting at 64, the label
    // may be at most 328 wide: 64 + 328 - 1 = 391, just below 392.
    QVERIFY(alert.lmessage->geometry().right() < alert.width()); // the text fits the window
    QCOMPARE(alert.bbok->geometry(), QRect(160, 72, 73, 25));
    QCOMPARE(alert.bbok->text(), QStringLiteral("OK"));
    QVERIFY(alert.bbok->isDefault());
}

// One step is 15 seconds: from 180 to 195 is 03:15, and down to 165 is 02:45. The last two rows
// send the same key codes without the keypad modifier and expect no step, so the window has to
// look at the modifier as well as the key.
void TestTimerWindow::keysStepThePreset_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QByteArray>("display");

    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << QByteArray("03:15");
    QTest::newRow("Page Up with Shift")
        << int(Qt::Key_PageUp) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QByteArray("03:15");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << QByteArray("02:45");
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                              << QByteArray("03:15");
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                              << QByteArray("02:45");
    QTest::newRow("main keyboard +") << int(Qt::Key_Plus) << Qt::KeyboardModifiers() << QByteArray("03:00");
    QTest::newRow("main keyboard -") << int(Qt::Key_Minus) << Qt::KeyboardModifiers() << QByteArray("03:00");
}

void TestTimerWindow::keysStepThePreset()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QByteArray, display);

    // The key goes to the focused button, so both rounds together show that the window gets it
    // wherever the focus is. The settings are reset inside the loop; otherwise the second Page Up
    // would start from the stored 03:15 and end at 03:30.
    for (const QString focused : {"bbstart", "bbinc"}) {
        StorePresetText("[General]\n"); // the window stores its preset when it goes
        ShownWindows windows;
        QPushButton *target = ButtonNamed(windows.finfuzo, focused);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(DisplayText(windows.finfuzo), display);
    }
}

void TestTimerWindow::enterStartsWhateverHasFocus_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");

    QTest::newRow("Return on bbstart") << "bbstart" << int(Qt::Key_Return);
    QTest::newRow("Return on bbinc") << "bbinc" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on bbdec") << "bbdec" << int(Qt::Key_Enter);
}

// Enter on a step button must start the countdown and not step the preset; the title's 03:00 and
// the preset of 180 at the end would both show a stray step.
void TestTimerWindow::enterStartsWhateverHasFocus()
{
    QFETCH(QString, focused);
    QFETCH(int, key);

    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;
    QPushButton *target = ButtonNamed(window, focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    QVERIFY(window.state().isRunning());
    QVERIFY(window.windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(!window.bbinc->isEnabled());
    QVERIFY(!window.bbdec->isEnabled());
    QVERIFY(!window.bbstart->isEnabled());
    QVERIFY(window.bbstop->isEnabled());
    // The title is polled, as it need not be there the moment the key has been handled.
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("Infuzo - [03:00]"));

    // Keys that step the preset do nothing now.
    QTest::keyClick(&window, Qt::Key_PageUp);
    // A step would have made this 195.
    QCOMPARE(window.state().preset(), 180u);
    window.bbstop->click();
}

// The key column is the one sent after the window is restored. The countdown itself is started
// with Return in each row.
void TestTimerWindow::enterAndSpaceDoNothingWhileCounting_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");

    QTest::newRow("Return, Start had the focus") << "bbstart" << int(Qt::Key_Return);
    QTest::newRow("Space, Start had the focus") << "bbstart" << int(Qt::Key_Space);
    QTest::newRow("keypad Enter, plus had the focus") << "bbinc" << int(Qt::Key_Enter);
    QTest::newRow("Space, minus had the focus") << "bbdec" << int(Qt::Key_Space);
}

// Disabling the focused Start would hand the focus on to Stop, and the first
// Enter or Space on the restored window would end the countdown.
void TestTimerWindow::enterAndSpaceDoNothingWhileCounting()
{
    QFETCH(QString, focused);
    QFETCH(int, key);

    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;
    QPushButton *target = ButtonNamed(window, focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY(window.state().isRunning());

    // Restored by the user; Wayland lets no program activate its own window.
    window.showNormal();
    window.activateWindow();
    // Starting minimized the window, so it has to be back on screen before it can take keys.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QTRY_VERIFY(window.isActiveWindow());
    // The focus rests on the window itself and not on one of its buttons, so Enter and Space have
    // no button to press.
    QCOMPARE(window.focusWidget(), &window);
    QTest::keyClick(window.focusWidget(), Qt::Key(key));
    QVERIFY(window.state().isRunning());
    QVERIFY(window.bbstop->isEnabled());

    // Tab still reaches Stop, and Space presses it there.
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), window.bbstop);
    QTest::keyClick(window.bbstop, Qt::Key_Space);
    QVERIFY(!window.state().isRunning());
    // Stopping hands the focus back to Start, so the next Enter begins a new countdown.
    QCOMPARE(window.focusWidget(), window.bbstart);
}

void TestTimerWindow::closeRefusedWhileRunning()
{
    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;
    // Kept from before the start, because the running countdown changes the title.
    const QString caption = window.windowTitle();
    window.bbstart->click();

    // close() returns false when the window ignores the close event.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());

    // click() runs the connected code before it returns, so the idle state can be checked at once,
    // and the last close must now succeed.
    window.bbstop->click();
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.focusWidget(), window.bbstart);
    QVERIFY(window.close());
}

// Any mouse button starts the repeat timer on press and stops it on release, but only a left click
// steps the preset.
void TestTimerWindow::stepButtonsRepeatWithAnyMouseButton()
{
    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;

    QTest::mousePress(window.bbinc, Qt::RightButton);
    QVERIFY(window.timerbtn->isActive());
    QCOMPARE(window.state().pressedButton(), Button::bbinc);
    QTest::mouseRelease(window.bbinc, Qt::RightButton);
    QVERIFY(!window.timerbtn->isActive());
    QCOMPARE(window.state().preset(), 180u); // a right click is no click

    QTest::mousePress(window.bbdec, Qt::LeftButton);
    QVERIFY(window.timerbtn->isActive());
    QCOMPARE(window.state().pressedButton(), Button::bbdec);
    QTest::mouseRelease(window.bbdec, Qt::LeftButton);
    QVERIFY(!window.timerbtn->isActive());
    // Press and release come well within the 200 ms interval, so the repeat timer adds nothing and
    // the click alone gives 180 - 15 = 165.
    QCOMPARE(window.state().preset(), 165u);
    QCOMPARE(DisplayText(window), QByteArray("02:45"));
}

void TestTimerWindow::screenReadersFindEveryControl_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    QTest::newRow("bbinc") << "bbinc"
                           << "15 seconds more" << int(QAccessible::Button);
    QTest::newRow("bbdec") << "bbdec"
                           << "15 seconds less" << int(QAccessible::Button);
    QTest::newRow("bbstart") << "bbstart"
                             << "Start" << int(QAccessible::Button);
    QTest::newRow("bbstop") << "bbstop"
                            << "Stop" << int(QAccessible::Button);
    QTest::newRow("lcd") << "lcd"
                         << "03:00" << int(QAccessible::StaticText);
}

// The step buttons show only a glyph and the display draws its text: without
// names a screen reader finds nothing to read.
void TestTimerWindow::screenReadersFindEveryControl()
{
    QFETCH(QString, component);
    QFETCH(QString, name);
    QFETCH(int, role);

    ShownWindows windows;
    // The display and the buttons are unrelated pointer types, so one side is cast to QWidget to
    // give the conditional a common type.
    QWidget *control = component == "lcd" ? static_cast<QWidget *>(windows.finfuzo.lcd)
                                          : ButtonNamed(windows.finfuzo, component);
    // Qt owns the returned interface and keeps it for the widget's lifetime; it must not be
    // deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
    // indexOfChild gives -1 for a stranger. A reader walks down from the window, so a control with
    // a good name is still lost if the window does not list it.
    QVERIFY(QAccessible::queryAccessibleInterface(&windows.finfuzo)->indexOfChild(accessible) >= 0);
}

// The display's change events reach assistive technology only while one
// listens; the end-to-end test reads the new time through AT-SPI.
void TestTimerWindow::plusActionStepsAndTheDisplayTellsIt()
{
    ShownWindows windows;
    Tfinfuzo &window = windows.finfuzo;

    QAccessibleActionInterface *plus = QAccessible::queryAccessibleInterface(window.bbinc)->actionInterface();
    QVERIFY(plus);
    QVERIFY(plus->actionNames().contains(QAccessibleActionInterface::pressAction()));
    plus->doAction(QAccessibleActionInterface::pressAction());
    // Polled, as the press need not have taken effect when doAction returns.
    QTRY_COMPARE(DisplayText(window), QByteArray("03:15"));

    QCOMPARE(QAccessible::queryAccessibleInterface(window.lcd)->text(QAccessible::Name),
             QStringLiteral("03:15"));
}

void TestTimerWindow::alertClosesByEnterClickOrCloseBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("click") << "click" << int(QDialog::Accepted);
    QTest::newRow("close box") << "close" << int(QDialog::Rejected);
}

void TestTimerWindow::alertClosesByEnterClickOrCloseBox()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    Tfinfuzo2 alert;
    // open() returns at once, unlike exec(), so the test can go on to press keys in the visible
    // dialog.
    alert.open();
    QVERIFY(QTest::qWaitForWindowExposed(&alert));
    if (how == "enter")
        QTest::keyClick(&alert, Qt::Key_Return);
    else if (how == "click")
        QTest::mouseClick(alert.bbok, Qt::LeftButton);
    else
        alert.close();

    QVERIFY(!alert.isVisible());
    // The result outlives the visible dialog. Enter and the click both go through OK and accept;
    // the close box rejects.
    QCOMPARE(alert.result(), result);
}

void TestTimerWindow::zeroPresetRunsThroughTheAlertToTheEnd()
{
    StorePresetText("[General]\nPreset=0\n");
    // Held by pointer so that the windows can be destroyed in the middle of the test, before the
    // settings are read.
    auto windows = std::make_unique<ShownWindows>();
    Tfinfuzo &window = windows->finfuzo;
    QCOMPARE(DisplayText(window), QByteArray("00:00"));

    QString titleDuringAlert;
    bool alertOnTop = false;
    QTimer answer;
    // Fires every 50 ms and does nothing until the alert is up. It only records what it sees: a
    // failing QCOMPARE in here would leave the lambda and not the test, so the comparisons follow
    // later.
    connect(&answer, &QTimer::timeout, this, [&] {
        if (!windows->finfuzo2.isVisible())
            return;
        titleDuringAlert = window.windowTitle();
        alertOnTop = windows->finfuzo2.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::keyClick(&windows->finfuzo2, Qt::Key_Return);
    });
    answer.start(50);
    window.bbstart->click();

    QTRY_VERIFY(!window.isVisible()); // the first tick ends the countdown, the alert ends the program
    QCOMPARE(titleDuringAlert, QStringLiteral("Infuzo - [00:00]"));
    QVERIFY(alertOnTop);
    QVERIFY(!window.state().isRunning());

    // The preset is stored when the window goes, so the file is read after this. The answer timer
    // is still active and its lambda goes through windows, so no events may be processed from here
    // on.
    windows.reset();
    QVERIFY(StoredSettings().contains("Preset=0"));
}

INFUZO_WINDOW_TEST_MAIN(TestTimerWindow)

#include "tst_timerwindow.moc"
