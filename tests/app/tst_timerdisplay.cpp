// The timer window's display, set up by the window's own code: its size,
// its two bevels in the button face's lighter and darker colours, and lit
// segments in the window text colour on the button face.

#include "colors.h"
#include "duvadaliquidindicator_p.h"
#include "f_infuzo.h"
#include "tst_pixelhelpers.h"

#include <QtTest>

using namespace DUvada;

namespace {

QRgb Rgb(DUvada::TColor color)
{
    return DUvada::ToQColor(color).rgb();
}

} // namespace

class TestTimerDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pixels();
};

void TestTimerDisplay::initTestCase()
{
    SetTestPalette();
}

void TestTimerDisplay::pixels()
{
    TDUvadaLiquidIndicator lcd;
    lcd.setGeometry(0, 0, 193, 65); // the window's layout places it so
    SetUpTimerDisplay(lcd);
    lcd.setIndicatorstring(QByteArrayLiteral("12:34"));
    QCoreApplication::processEvents(); // in case the new text rebuilds through a posted event
    const QImage frame = IndicatorState(lcd).frameBitmap();
    QCOMPARE(frame.size(), QSize(193, 65));
    QVERIFY(!IndicatorState(lcd).clipRegion().has_value());

    const QRgb lighter = Rgb(LighterColor(DUvada::clBtnFace));
    const QRgb darker = Rgb(DarkerColor(DUvada::clBtnFace));
    QCOMPARE(lighter, qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(darker, qRgb(0xC0, 0xC0, 0xC0));
    const struct {
        const char *what;
        QRect area;
        QRgb color;
    } bands[] = {
        {"outer top", QRect(1, 0, 191, 1), lighter},     {"outer left", QRect(0, 1, 1, 63), lighter},
        {"outer bottom", QRect(1, 64, 191, 1), darker},  {"outer right", QRect(192, 1, 1, 63), darker},
        {"inner top", QRect(3, 1, 187, 2), darker},      {"inner left", QRect(1, 3, 2, 59), darker},
        {"inner bottom", QRect(3, 62, 187, 2), lighter}, {"inner right", QRect(190, 3, 2, 59), lighter},
    };
    for (const auto &band : bands) {
        const auto stray = Stray(frame, band.area, [&](QPoint) { return band.color; });
        QVERIFY2(!stray, qPrintable(QString(band.what) + " " + Where(stray)));
    }

    const QRegion lit = RegionOf(IndicatorState(lcd).litList());
    const QRegion unlit = RegionOf(IndicatorState(lcd).unlitList());
    QVERIFY(!lit.isEmpty() && !unlit.isEmpty());
    auto stray = Stray(frame, lit, [](QPoint) { return kWindowText; });
    QVERIFY2(!stray, qPrintable("lit " + Where(stray)));
    // The unlit segments cannot be told from the background inside the bevels.
    stray = Stray(frame, QRegion(3, 3, 187, 59) - lit, [](QPoint) { return kButtonFace; });
    QVERIFY2(!stray, qPrintable("unlit or background " + Where(stray)));
}

QTEST_MAIN(TestTimerDisplay)
#include "tst_timerdisplay.moc"
