// The display on screens of device pixel ratio 1, 1.5 and 2. The offscreen
// platform gets three such screens, and one window moves between them, as a
// window dragged to another monitor does: at each ratio the frame must be
// built at the device's resolution (not a pixel-replicated 1x frame), show
// the design of the 1x frame, reach the screen 1:1 and cover every device
// pixel Qt paints the widget on (one that ends halfway in a pixel too),
// while everything the widget tells its surroundings stays logical.
#include "duvadaliquidindicator_p.h"
#include "layout.h"
#include "painting.h"
#include "tst_hidpihelpers.h"
#include "tst_pixelhelpers.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <set>

using namespace DUvada;

namespace {

// The screens, named by their ratio, side by side.
constexpr const char *kScreens = R"({"screens": [
    {"name": "1", "x": 0, "y": 0, "width": 1000, "height": 800, "dpr": 1.0},
    {"name": "1.5", "x": 1000, "y": 0, "width": 1000, "height": 800, "dpr": 1.5},
    {"name": "2", "x": 2000, "y": 0, "width": 1000, "height": 800, "dpr": 2.0}]})";

// A property set of the table. Materials are made by the test.
struct Setup {
    const char *name;
    TIAIndicatorKind kind;
    int signNumber;
    int width;
    int height;
    int angle;
    const char *text;
    TIABevelKind outer;
    int outerWidth;
    TIABevelKind inner;
    int innerWidth;
    int gap;
    TIATransparentMode transparent;
    bool backMaterial; // a stretched back material, unshaded where unlit (all, for no text)
};

constexpr Setup kSetups[] = {
    {"7-segment digits", ik7segment, 6, 172, 36, 0, "12.34", bkUP, 2, bkDown, 2, 2, tmNone, false},
    {"9-segment clock, odd sizes", ik9segment, 5, 193, 65, 0, "12:34", bkUP, 1, bkDown, 2, 4, tmNone, false},
    {"matrix", ik5x7matrix, 3, 151, 57, 0, "Ab3", bkDown, 2, bkUP, 1, 3, tmNone, false},
    {"turned by 30 degrees", ik7segment, 3, 121, 41, 300, "-42", bkUP, 2, bkDown, 2, 2, tmNone, false},
    {"quarter turn", ik9segment, 4, 141, 47, 900, "8:05", bkUP, 2, bkDown, 2, 2, tmNone, false},
    {"wide bevels, no inner", ik7segment, 4, 165, 61, 0, "2.7.", bkUP, 5, bkNone, 1, 3, tmNone, false},
    {"back material", ik7segment, 5, 181, 51, 0, "", bkUP, 3, bkDown, 2, 2, tmNone, true},
    {"transparent background", ik9segment, 4, 150, 50, 0, "1:09", bkUP, 2, bkDown, 2, 2, tmBackOnly, false},
};

void Apply(TDUvadaLiquidIndicator &lcd, const Setup &setup)
{
    lcd.setIndicatorKind(setup.kind);
    lcd.setSignNumber(setup.signNumber);
    lcd.setIndicatorWidth(setup.width);
    lcd.setIndicatorHeight(setup.height);
    lcd.setIndicatorAngle(setup.angle);
    lcd.setIndicatorstring(setup.text);
    lcd.setOuterBevel(setup.outer);
    lcd.setOuterBevelWidth(setup.outerWidth);
    lcd.setInnerBevel(setup.inner);
    lcd.setInnerBevelWidth(setup.innerWidth);
    lcd.setIndicatorGap(setup.gap);
    lcd.setTransparentMode(setup.transparent);
    lcd.setNumberForeColor1(TColor(0x0000FF));
    if (setup.backMaterial) {
        lcd.setMaterialShadowMode(msmNone);
        lcd.setBackMaterial(EightFields());
    }
    lcd.Loaded();
}

// A window holding the display, by default at (5, 5) so that its clip and
// offsets count.
struct Window {
    QWidget top;
    TDUvadaLiquidIndicator *lcd = new TDUvadaLiquidIndicator(&top);

    explicit Window(const Setup &setup, QPoint place = QPoint(5, 5))
    {
        top.resize(420, 260);
        QPalette palette;
        palette.setColor(QPalette::Window, kBehind);
        top.setPalette(palette);
        top.setAutoFillBackground(true);
        lcd->move(place);
        Apply(*lcd, setup);
    }

    // Moves the shown window to the screen of that ratio.
    bool MoveTo(double ratio)
    {
        QScreen *screen = ScreenOfRatio(ratio);
        if (screen == nullptr)
            return false;
        // A window goes to another screen once it is shown, as when it is dragged there.
        top.show();
        top.setScreen(screen);
        QCoreApplication::processEvents();
        return lcd->devicePixelRatioF() == ratio;
    }
};

// The device pixels Qt paints a widget of that logical geometry on: its
// edges scaled and rounded, halves up.
QRect DevicePixelsOf(const QRect &logical, double ratio)
{
    const auto at = [ratio](int x) { return int(std::floor(x * ratio + 0.5)); };
    return QRect(QPoint(at(logical.left()), at(logical.top())),
                 QPoint(at(logical.right() + 1) - 1, at(logical.bottom() + 1) - 1));
}

// The device pixels wholly inside a logical region, such as the widget's mask.
QRegion DevicePixelsInside(const QRegion &logical, double ratio)
{
    QRegion inside;
    for (const QRect &rect : logical) {
        const QPoint topLeft(int(std::ceil(rect.left() * ratio)), int(std::ceil(rect.top() * ratio)));
        const QPoint end(int(std::floor((rect.right() + 1) * ratio)), int(std::floor((rect.bottom() + 1) * ratio)));
        inside += QRect(topLeft, end - QPoint(1, 1));
    }
    return inside;
}

// What the display shows at one ratio, and what it tells its surroundings.
struct Shown {
    double ratio = 1;
    QImage frame;
    QImage onScreen;     // the window's device pixels under the widget, as the screen shows them
    QImage painted;      // the device pixels Qt paints the widget on, from the frame's first
    QRegion paintedMask; // those of them inside the widget's mask
    QRegion drawn;       // the frame's pixels that the paint copies
    QRegion unmasked;    // the pixels of onScreen inside the widget's mask
    PolygonList lit;
    PolygonList unlit;
    QSize size, sizeHint, minimumSizeHint;
    QRegion mask;
    Tpoints windowRegion;

    explicit Shown(TDUvadaLiquidIndicator &lcd)
        : ratio(lcd.devicePixelRatioF()), size(lcd.size()), sizeHint(lcd.sizeHint()),
          minimumSizeHint(lcd.minimumSizeHint()), mask(lcd.mask())
    {
        // At 1.5 the widget at (5, 5) starts at device pixel 7.5: the window's
        // own clip starts at 8, where the frame's first column must be.
        const QImage window = lcd.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect place = DevicePixelsInside(lcd.geometry(), ratio).boundingRect();
        onScreen = window.copy(place);
        const QRect paintedRect = DevicePixelsOf(lcd.geometry(), ratio);
        painted = window.copy(paintedRect);
        for (const QRect &rect : mask.isEmpty() ? QRegion(lcd.rect()) : mask)
            paintedMask +=
                DevicePixelsOf(rect.translated(lcd.pos()), ratio).translated(-paintedRect.topLeft());
        paintedMask &= painted.rect(); // a mask beyond the widget paints nothing there
        const QRegion shape = mask.isEmpty() ? QRegion(lcd.rect()) : mask;
        unmasked = DevicePixelsInside(shape.translated(lcd.pos()), ratio).translated(-place.topLeft());
        const auto &state = IndicatorState(lcd);
        frame = state.frameBitmap();
        drawn = state.clipRegion().value_or(QRegion(frame.rect()));
        lit = state.litList();
        unlit = state.unlitList();
        windowRegion = state.windowRegionPoints();
    }
};

} // namespace

class TestHiDpiFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void frameAtDeviceResolution_data();
    void frameAtDeviceResolution();
    void newTextRepaintsChangedCells_data();
    void newTextRepaintsChangedCells();
    void backToRatioOne_data();
    void backToRatioOne();
};

void TestHiDpiFrames::initTestCase()
{
    for (double ratio : {1.0, 1.5, 2.0})
        QVERIFY2(ScreenOfRatio(ratio), "the offscreen platform did not take the screens");
}

void TestHiDpiFrames::frameAtDeviceResolution_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("place");
    for (int i = 0; i < int(std::size(kSetups)); ++i) {
        for (double ratio : {1.5, 2.0})
            QTest::addRow("%s at %g", kSetups[i].name, ratio) << i << ratio << QPoint(5, 5);
        // On a whole device pixel, so that an odd size ends halfway in one.
        QTest::addRow("%s at 1.5, even place", kSetups[i].name) << i << 1.5 << QPoint(4, 4);
    }
}

void TestHiDpiFrames::frameAtDeviceResolution()
{
    QFETCH(int, setup);
    QFETCH(double, ratio);
    QFETCH(QPoint, place);
    Window window(kSetups[setup], place);
    QVERIFY(window.MoveTo(1));
    const Shown one(*window.lcd);
    QVERIFY(window.MoveTo(ratio));
    const Shown high(*window.lcd);

    // Built in device pixels, and marked so.
    QCOMPARE(IndicatorState(*window.lcd).frameRatio(), ratio);
    QCOMPARE(high.frame.devicePixelRatio(), ratio);
    QCOMPARE(high.frame.size(), QSize(DeviceSize(one.size.width(), ratio), DeviceSize(one.size.height(), ratio)));

    // Not the 1x frame enlarged.
    const QImage replicated = one.frame.scaled(high.frame.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(high.frame.convertToFormat(QImage::Format_RGB32) != replicated.convertToFormat(QImage::Format_RGB32));
    if (ratio == 2)
        QVERIFY(HasFinerEdge(high.frame));

    // The same design: the same cells lit, each segment in the colour it has at 1x.
    QCOMPARE(high.lit.polygonCount, one.lit.polygonCount);
    QCOMPARE(high.unlit.polygonCount, one.unlit.polygonCount);
    QCOMPARE(CentreColours(high.frame, high.lit), CentreColours(one.frame, one.lit));
    if (!kSetups[setup].backMaterial) // unlit segments show the material where they lie
        QCOMPARE(CentreColours(high.frame, high.unlit), CentreColours(one.frame, one.unlit));

    // The material stretched over the device frame: each field's centre shows its pixel.
    if (kSetups[setup].backMaterial) {
        const QImage fields = EightFields();
        for (int y = 0; y < fields.height(); ++y)
            for (int x = 0; x < fields.width(); ++x) {
                const QPoint centre((2 * x + 1) * high.frame.width() / (2 * fields.width()),
                                    (2 * y + 1) * high.frame.height() / (2 * fields.height()));
                QCOMPARE(high.frame.pixel(centre), fields.pixel(x, y));
            }
    }

    // Sharp: no colour that the 1x design does not have (materials: their own pixels).
    std::set<QRgb> allowed = ColoursOf(one.frame);
    if (kSetups[setup].backMaterial) {
        const ShadedMaterials &shaded = IndicatorState(*window.lcd).shadedMaterials();
        for (const QImage &material : {shaded.dark, shaded.light, shaded.shadow})
            for (QRgb colour : ColoursOf(material))
                allowed.insert(colour);
    }
    const auto unknown = Stray(high.frame, high.frame.rect(), [&](QPoint p) {
        const QRgb colour = high.frame.pixel(p);
        return allowed.count(colour) ? colour : ~colour;
    });
    QVERIFY2(!unknown, qPrintable(Where(unknown)));

    // Painted 1:1 onto the device's pixels at the widget's place, through
    // the clip in device pixels, as far as the widget's mask lets it show.
    const QRegion compared = high.drawn & high.onScreen.rect() & high.unmasked;
    const auto off = Stray(high.onScreen, compared, [&](QPoint p) { return high.frame.pixel(p); });
    QVERIFY2(!off, qPrintable(Where(off)));

    // Covered: every device pixel Qt paints the display on shows the frame,
    // none what lies behind (where the display is opaque).
    if (kSetups[setup].transparent == tmNone) {
        const auto uncovered = Stray(high.painted, high.paintedMask, [&](QPoint p) {
            return high.frame.rect().contains(p) ? high.frame.pixel(p) : 0u; // never an opaque pixel
        });
        QVERIFY2(!uncovered, qPrintable(Where(uncovered) + QStringLiteral(" of %1x%2 device pixels, frame %3x%4")
                                                              .arg(high.painted.width())
                                                              .arg(high.painted.height())
                                                              .arg(high.frame.width())
                                                              .arg(high.frame.height())));
    }

    // Logical to the outside.
    QCOMPARE(high.size, one.size);
    QCOMPARE(high.sizeHint, one.sizeHint);
    QCOMPARE(high.minimumSizeHint, one.minimumSizeHint);
    QCOMPARE(high.mask, one.mask);
    QCOMPARE(high.windowRegion, one.windowRegion);
}

void TestHiDpiFrames::newTextRepaintsChangedCells_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("digits at 1.5") << 0 << 1.5 << QByteArray("12.35");
    QTest::newRow("clock at 2") << 1 << 2.0 << QByteArray("12:35");
    QTest::newRow("matrix at 1.5") << 2 << 1.5 << QByteArray("xY7");
}

// A new text on the device frame paints only the cells that changed, in
// device pixels, and gives the frame a full rebuild gives.
void TestHiDpiFrames::newTextRepaintsChangedCells()
{
    QFETCH(int, setup);
    QFETCH(double, ratio);
    QFETCH(QByteArray, text);
    Window window(kSetups[setup]);
    QVERIFY(window.MoveTo(ratio));
    IndicatorState(*window.lcd).frameBitmap(); // laid out for the first text
    window.lcd->setIndicatorstring(text);
    QVERIFY(!IndicatorState(*window.lcd).isFrameStale()); // repainted in place, not rebuilt
    QCoreApplication::processEvents();
    const Shown changed(*window.lcd);
    QCOMPARE(changed.frame.devicePixelRatio(), ratio);
    const auto off = Stray(changed.onScreen, changed.unmasked & changed.onScreen.rect(),
                           [&](QPoint p) { return changed.frame.pixel(p); });
    QVERIFY2(!off, qPrintable(Where(off)));

    window.lcd->Loaded(); // a full rebuild
    QCOMPARE(IndicatorState(*window.lcd).frameBitmap(), changed.frame);
}

void TestHiDpiFrames::backToRatioOne_data()
{
    QTest::addColumn<int>("setup");
    for (int i = 0; i < int(std::size(kSetups)); ++i)
        QTest::addRow("%s", kSetups[i].name) << i;
}

// A new screen marks the frame stale at once, before any paint; back on a
// screen of ratio 1
// the window shows the 1x frame again, pixel for pixel.
void TestHiDpiFrames::backToRatioOne()
{
    QFETCH(int, setup);
    Window window(kSetups[setup]);
    QVERIFY(window.MoveTo(1));
    const Shown before(*window.lcd);
    // Not painted, so that no paint rebuilds the frame before it is looked at.
    window.lcd->setUpdatesEnabled(false);
    QVERIFY(!IndicatorState(*window.lcd).isFrameStale());
    window.top.setScreen(ScreenOfRatio(2));
    QVERIFY(IndicatorState(*window.lcd).isFrameStale());
    window.lcd->setUpdatesEnabled(true);
    QVERIFY(window.MoveTo(2));
    QVERIFY(window.MoveTo(1.5));
    QVERIFY(window.MoveTo(1));
    const Shown after(*window.lcd);
    QCOMPARE(after.frame.devicePixelRatio(), 1.0);
    QCOMPARE(after.frame, before.frame);
    QCOMPARE(after.onScreen, before.onScreen);
}

// The screens exist from the start: the platform reads them when the
// application starts, so main gives it the file before that.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kScreens) < 0)
        qFatal("cannot write the screens' file");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestHiDpiFrames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpiframes.moc"
