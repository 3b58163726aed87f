// The display's pixels through the whole widget: hover in each mouse action,
// and transparency over a patterned parent.
#include "colors.h"
#include "duvadaliquidindicator_p.h"
#include "painting.h"
#include "tst_pixelhelpers.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPalette>
#include <QtTest>

using namespace DUvada;

namespace {

// Five 9-segment cells of 193 x 65 in the window's colours: a display of the
// timer's kind. (The timer's own is tested in tests/app/tst_timerdisplay.)
void SetUpFiveCells(TDUvadaLiquidIndicator &lcd)
{
    lcd.setGeometry(0, 0, 193, 65);
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(193);
    lcd.setIndicatorHeight(65);
    lcd.setIndicatorGap(4);
    lcd.setIndicatorstring(QByteArrayLiteral("12:34"));
    lcd.setIndicatorKind(ik9segment);
    lcd.setOuterBevelWidth(1);
    lcd.setBevelColor(DUvada::clBtnFace);
    lcd.setBackColor(DUvada::clBtnFace);
    lcd.setNumberForeColor(DUvada::clWindowText);
    lcd.setNumberBackColor(DUvada::clBtnFace);
    lcd.Loaded();
}

void Hover(QWidget &widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&widget, &enter);
    QApplication::processEvents(); // the posted rebuild
}

// A parent that paints stripes, so that what the display leaves out shows.
class StripedParent : public QWidget
{
public:
    static QRgb StripeAt(int x, int y) { return ((x + y) / 4) % 2 ? qRgb(250, 220, 0) : qRgb(0, 90, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage stripes(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                stripes.setPixel(x, y, StripeAt(x, y));
        QPainter(this).drawImage(0, 0, stripes);
    }
};

} // namespace

class TestWidgetPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hover_data();
    void hover();
    void transparencyOverParent_data();
    void transparencyOverParent();
    void systemColoursFollowAPaletteChange();
};

void TestWidgetPainting::initTestCase()
{
    SetTestPalette();
}

void TestWidgetPainting::hover_data()
{
    QTest::addColumn<TIAMouseAction>("action");
    QTest::addColumn<bool>("withFore");
    QTest::addColumn<bool>("hoverColour");
    QTest::newRow("maNone") << maNone << false << false;
    QTest::newRow("maColor") << maColor << false << true;
    QTest::newRow("maWidth") << maWidth << false << false;
    QTest::newRow("maBoth") << maBoth << false << true;
    QTest::newRow("maNone with material") << maNone << true << false;
    QTest::newRow("maColor with material") << maColor << true << true;
    QTest::newRow("maWidth with material") << maWidth << true << false;
    QTest::newRow("maBoth with material") << maBoth << true << true;
}

// Hovered: the lit segments take NumberForeColor1 only for maColor and maBoth,
// and then the fore material gives way to it.
void TestWidgetPainting::hover()
{
    QFETCH(TIAMouseAction, action);
    QFETCH(bool, withFore);
    QFETCH(bool, hoverColour);
    TDUvadaLiquidIndicator lcd;
    SetUpFiveCells(lcd);
    lcd.setNumberForeColor1(TColor(0x00FF00));
    lcd.setMouseAction(action);
    QImage fore(6, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            fore.setPixel(x, y, qRgb(10 * x, 200, 30 * y));
    if (withFore) {
        lcd.setForeMaterial(fore);
        lcd.setForeMaterialMode(mmTile);
    }
    Hover(lcd);
    QVERIFY(IndicatorState(lcd).isHovered());

    const QImage frame = IndicatorState(lcd).frameBitmap();
    const QRegion lit = RegionOf(IndicatorState(lcd).litList());
    QVERIFY(!lit.isEmpty());
    const auto stray = Stray(frame, lit, [&](QPoint p) {
        if (hoverColour)
            return qRgb(0, 255, 0);
        return withFore ? fore.pixel(p.x() % 6, p.y() % 5) : kWindowText;
    });
    QVERIFY2(!stray, qPrintable(Where(stray)));
}

void TestWidgetPainting::transparencyOverParent_data()
{
    QTest::addColumn<TIATransparentMode>("mode");
    QTest::addColumn<bool>("unlitShown");
    QTest::addColumn<bool>("backgroundShown");
    QTest::newRow("tmNone") << tmNone << true << true;
    QTest::newRow("tmBackOnly") << tmBackOnly << true << false;
    QTest::newRow("tmAll") << tmAll << false << false;
}

// The parent as the screen shows it, with the display on top.
void TestWidgetPainting::transparencyOverParent()
{
    QFETCH(TIATransparentMode, mode);
    QFETCH(bool, unlitShown);
    QFETCH(bool, backgroundShown);
    StripedParent parent;
    parent.resize(220, 90);
    auto *lcd = new TDUvadaLiquidIndicator(&parent);
    SetUpFiveCells(*lcd);
    lcd->setNumberBackColor(TColor(0x808080));
    lcd->setTransparentMode(mode);
    const QImage screen = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage frame = IndicatorState(*lcd).frameBitmap();
    auto shown = [&](bool visible) {
        return [&, visible](QPoint p) {
            return visible ? frame.pixel(p) : StripedParent::StripeAt(p.x(), p.y());
        };
    };

    const QRegion lit = RegionOf(IndicatorState(*lcd).litList());
    const QRegion unlit = RegionOf(IndicatorState(*lcd).unlitList());
    const QRegion bevels = QRegion(0, 0, 193, 65) - QRegion(3, 3, 187, 59);
    const QRegion background = QRegion(3, 3, 187, 59) - lit - unlit;
    const struct {
        const char *what;
        QRegion region;
        bool visible;
    } parts[] = {{"bevels", bevels, true},
                 {"lit", lit, true},
                 {"unlit", unlit, unlitShown},
                 {"background", background, backgroundShown}};
    for (const auto &part : parts) {
        const auto stray = Stray(screen, part.region, shown(part.visible));
        QVERIFY2(!stray, qPrintable(QString(part.what) + " " + Where(stray)));
    }
}

// A palette change between two texts: the display shows the new palette's
// colours everywhere, as a display made under that palette does, not the old
// colours around the repainted segments.
void TestWidgetPainting::systemColoursFollowAPaletteChange()
{
    const QPalette original = QApplication::palette();
    QWidget window;
    auto &shown = *new TDUvadaLiquidIndicator(&window);
    SetUpFiveCells(shown);
    QCOMPARE(IndicatorState(shown).frameBitmap().size(), QSize(193, 65));

    QPalette dark = original;
    dark.setColor(QPalette::Button, QColor(40, 30, 20));
    dark.setColor(QPalette::WindowText, QColor(230, 220, 120));
    QApplication::setPalette(dark);
    // Widgets learn of the application's palette from a posted event, as a
    // program's event loop delivers it between two texts.
    QCoreApplication::processEvents();
    shown.setIndicatorstring(QByteArrayLiteral("12:35"));
    TDUvadaLiquidIndicator fresh;
    SetUpFiveCells(fresh);
    fresh.setIndicatorstring(QByteArrayLiteral("12:35"));
    const QImage shownFrame = IndicatorState(shown).frameBitmap();
    const QImage freshFrame = IndicatorState(fresh).frameBitmap();
    QApplication::setPalette(original);
    QCOMPARE(shownFrame, freshFrame);
}

QTEST_MAIN(TestWidgetPainting)
#include "tst_widgetpainting.moc"
