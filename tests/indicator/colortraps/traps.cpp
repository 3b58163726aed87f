// Calls that read a colour wrongly if they compile. Each is built on its own
// with one of TRAP_1 ... TRAP_n defined, and none may compile; with none
// defined the file compiles (the right ways).
#include <duvadaliquidindicator.h>

#include <QColor>

void Colours(DUvada::TDUvadaLiquidIndicator &lcd)
{
    // The right ways: a TColor, a QColor, Qt's colour names.
    lcd.setBackColor(DUvada::clBtnFace);
    lcd.setBackColor(DUvada::TColor(0x0000FF));
    const DUvada::TColor red = 0x0000FF;
    lcd.setNumberForeColor(red);
    lcd.setBevelColor(QColor(Qt::red));
    lcd.setBevelColor(Qt::red);
    lcd.setNumberBackColor(QColor(qRgb(255, 0, 0)));
    const QColor shown = lcd.BackColorQColor();
    const bool same = lcd.BackColor() == DUvada::clBtnFace;
    (void)shown;
    (void)same;
#if defined(TRAP_1) // a bare number: red as a TColor, blue as a QRgb
    lcd.setBackColor(0x0000FF);
#elif defined(TRAP_2) // a QRgb, read as a TColor it would be a system colour
    lcd.setBackColor(qRgb(255, 0, 0));
#elif defined(TRAP_3) // a TColor read as a QRgb gives another colour
    const QColor wrong = lcd.NumberForeColor();
    (void)wrong;
#elif defined(TRAP_4) // nor does it turn into a number by itself
    const QRgb bits = lcd.BackColor();
    (void)bits;
#elif defined(TRAP_5) // nor into a QRgb where a QColor is made from one
    const QColor wrongWay = QColor::fromRgb(lcd.BackColor());
    (void)wrongWay;
#endif
}
