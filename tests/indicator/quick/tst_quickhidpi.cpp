// The Qt Quick item on screens of device pixel ratio 1, 1.5 and 2, as the
// widget is tested in tst_hidpiframes. The offscreen platform gets three
// such screens, and one Qt Quick window moves between them: at each ratio
// the item's frame must be built at the device's resolution (not a
// pixel-replicated 1x frame), show the design of the 1x frame, reach the
// window's pixels 1:1 and cover every device pixel of the item; back at
// ratio 1 it is the 1x frame again, byte for byte.
#include "liquidindicatoritem.h"

#include "layout.h"
#include "painting.h"
#include "regionoracle.h"
#include "tst_hidpihelpers.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <optional>
#include <set>

using namespace DUvada;

namespace {

// The screens side by side, and Qt's scale factor of each: a Qt Quick
// window takes its device pixel ratio from Qt's scaling (the offscreen
// platform's own ratio of a screen reaches widgets only).
constexpr const char *kScreens = R"({"screens": [
    {"name": "1", "x": 0, "y": 0, "width": 1000, "height": 800},
    {"name": "1.5", "x": 1000, "y": 0, "width": 1500, "height": 1200},
    {"name": "2", "x": 2500, "y": 0, "width": 2000, "height": 1600}]})";
constexpr const char *kScaleFactors = "1;1.5;2";

using Item = LiquidIndicatorItem;

struct Setup {
    const char *name;
    Item::IndicatorKind kind;
    int signNumber;
    int width;
    int height;
    int angle;
    const char *text;
    Item::BevelKind outer;
    int outerWidth;
    Item::BevelKind inner;
    int innerWidth;
    int gap;
    Item::TransparentMode transparent;
    bool backMaterial; // a stretched back material, unshaded
};

constexpr Setup kSetups[] = {
    {"7-segment digits", Item::Segment7, 6, 172, 36, 0, "12.34", Item::BevelUp, 2, Item::BevelDown, 2, 2,
     Item::Opaque, false},
    {"9-segment clock, odd sizes", Item::Segment9, 5, 193, 65, 0, "12:34", Item::BevelUp, 1, Item::BevelDown,
     2, 4, Item::Opaque, false},
    {"matrix", Item::Matrix5x7, 3, 151, 57, 0, "Ab3", Item::BevelDown, 2, Item::BevelUp, 1, 3, Item::Opaque,
     false},
    {"turned by 30 degrees", Item::Segment7, 3, 121, 41, 300, "-42", Item::BevelUp, 2, Item::BevelDown, 2, 2,
     Item::Opaque, false},
    {"quarter turn", Item::Segment9, 4, 141, 47, 900, "8:05", Item::BevelUp, 2, Item::BevelDown, 2, 2,
     Item::Opaque, false},
    {"back material", Item::Segment7, 5, 181, 51, 0, "", Item::BevelUp, 3, Item::BevelDown, 2, 2,
     Item::Opaque, true},
    {"transparent background", Item::Segment9, 4, 150, 50, 0, "1:09", Item::BevelUp, 2, Item::BevelDown, 2, 2,
     Item::BackTransparent, false},
    // Large enough that a new text shows on cell nodes over the base.
    {"large clock", Item::Segment9, 8, 401, 97, 0, "12:34:56", Item::BevelUp, 3, Item::BevelDown, 2, 4,
     Item::Opaque, false},
};

// Made once in main, where the screens are set up.
QString materialFile;

void Apply(Item &item, const Setup &setup)
{
    item.setIndicatorKind(setup.kind);
    item.setSignNumber(setup.signNumber);
    item.setIndicatorWidth(setup.width);
    item.setIndicatorHeight(setup.height);
    item.setIndicatorAngle(setup.angle);
    item.setText(QString::fromLatin1(setup.text));
    item.setOuterBevel(setup.outer);
    item.setOuterBevelWidth(setup.outerWidth);
    item.setInnerBevel(setup.inner);
    item.setInnerBevelWidth(setup.innerWidth);
    item.setIndicatorGap(setup.gap);
    item.setTransparentMode(setup.transparent);
    item.setNumberForeColor1(QColor(0, 0, 255));
    if (setup.backMaterial) {
        item.setMaterialShadowMode(Item::ShadowNone);
        item.setBackMaterial(QUrl::fromLocalFile(materialFile));
    }
}

// A window holding the display, by default at (5, 5).
struct Window {
    QQuickWindow window;
    Item *item = new Item(window.contentItem());

    explicit Window(const Setup &setup, QPointF place = QPointF(5, 5))
    {
        window.resize(1000, 420); // at 2, a window of 500 x 210

        window.setColor(kBehind);
        item->setPosition(place);
        Apply(*item, setup);
    }

    // Moves the shown window to the screen of that ratio.
    bool MoveTo(double ratio)
    {
        QScreen *screen = ScreenOfRatio(ratio);
        if (screen == nullptr)
            return false;
        window.show();
        window.setScreen(screen);
        QCoreApplication::processEvents();
        return QTest::qWaitFor([this] { return !item->materialsLoading(); }, 5000) &&
               window.effectiveDevicePixelRatio() == ratio;
    }
};

// The device pixels of [from, to) on one axis, rounded as Qt rounds a
// widget's edges.
int DevicePixel(double logical, double ratio)
{
    return int(std::floor(logical * ratio + 0.5));
}

// A logical region on the device's pixels, its edges rounded as Qt rounds a
// widget's.
QRegion DeviceRegion(const QRegion &logical, double ratio)
{
    QRegion device;
    for (const QRect &rect : logical)
        device += QRect(
            QPoint(DevicePixel(rect.left(), ratio), DevicePixel(rect.top(), ratio)),
            QPoint(DevicePixel(rect.right() + 1, ratio) - 1, DevicePixel(rect.bottom() + 1, ratio) - 1));
    return device;
}

// What the item shows at one ratio.
struct Shown {
    double ratio = 1;
    QImage frame;     // the frame, in the device's pixels
    QImage picture;   // what the item hands to the scene graph: the frame, masked
    QImage window;    // the whole window as rendered
    QPoint origin;    // the frame's first pixel in the window
    QRect itemPixels; // the device pixels the item covers, rounded as Qt rounds a widget's
    PolygonList lit;
    PolygonList unlit;
    QSizeF size;
    QSizeF implicitSize;

    explicit Shown(Item &item)
        : ratio(item.window()->effectiveDevicePixelRatio()), size(item.size()),
          implicitSize(item.implicitWidth(), item.implicitHeight())
    {
        window = item.window()->grabWindow().convertToFormat(QImage::Format_ARGB32);
        frame = item.frame().frameBitmap();
        picture = item.shownFrame().convertToFormat(QImage::Format_ARGB32);
        const QPointF at = item.mapToScene(item.frameRect().topLeft()) * ratio;
        origin = QPoint(int(std::lround(at.x())), int(std::lround(at.y())));
        const QPointF topLeft = item.mapToScene(QPointF(0, 0));
        itemPixels = QRect(QPoint(DevicePixel(topLeft.x(), ratio), DevicePixel(topLeft.y(), ratio)),
                           QPoint(DevicePixel(topLeft.x() + item.width(), ratio) - 1,
                                  DevicePixel(topLeft.y() + item.height(), ratio) - 1));
        lit = item.frame().litList();
        unlit = item.frame().unlitList();
    }

    // The window's pixel at a pixel of the picture.
    QRgb OnScreen(QPoint p) const { return window.pixel(origin + p); }
};

// The first pixel of the picture's opaque ones that the window does not show.
std::optional<QPoint> FirstUnshown(const Shown &shown)
{
    for (int y = 0; y < shown.picture.height(); ++y)
        for (int x = 0; x < shown.picture.width(); ++x) {
            const QRgb pixel = shown.picture.pixel(x, y);
            if (qAlpha(pixel) == 255 && shown.window.rect().contains(shown.origin + QPoint(x, y)) &&
                shown.OnScreen({x, y}) != pixel)
                return QPoint(x, y);
        }
    return std::nullopt;
}

QString Where(const std::optional<QPoint> &p)
{
    return p ? QStringLiteral("at %1,%2").arg(p->x()).arg(p->y()) : QString();
}

} // namespace

class TestQuickHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void frameAtDeviceResolution_data();
    void frameAtDeviceResolution();
    void newTextAtDeviceResolution_data();
    void newTextAtDeviceResolution();
    void backToRatioOne_data();
    void backToRatioOne();
};

void TestQuickHiDpi::initTestCase()
{
    for (double ratio : {1.0, 1.5, 2.0})
        QVERIFY2(ScreenOfRatio(ratio), "the offscreen platform did not take the screens");
    QVERIFY(!materialFile.isEmpty());
}

void TestQuickHiDpi::frameAtDeviceResolution_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPointF>("place");
    for (int i = 0; i < int(std::size(kSetups)); ++i) {
        for (double ratio : {1.5, 2.0})
            QTest::addRow("%s at %g", kSetups[i].name, ratio) << i << ratio << QPointF(5, 5);
        // On a whole device pixel, so that an odd size ends halfway in one.
        QTest::addRow("%s at 1.5, even place", kSetups[i].name) << i << 1.5 << QPointF(4, 4);
    }
    QTest::newRow("clock at 1.5 between pixels") << 1 << 1.5 << QPointF(4.25, 6.5);
}

void TestQuickHiDpi::frameAtDeviceResolution()
{
    QFETCH(int, setup);
    QFETCH(double, ratio);
    QFETCH(QPointF, place);
    const Setup &set = kSetups[setup];
    Window window(set, place);
    QVERIFY(window.MoveTo(1));
    const Shown one(*window.item);
    QVERIFY(window.MoveTo(ratio));
    const Shown high(*window.item);

    // Built in device pixels, and marked so.
    QCOMPARE(window.item->frame().frameRatio(), ratio);
    QCOMPARE(high.frame.devicePixelRatio(), ratio);
    QCOMPARE(high.frame.size(),
             QSize(DeviceSize(one.frame.width(), ratio), DeviceSize(one.frame.height(), ratio)));

    // Not the 1x frame enlarged.
    const QImage replicated =
        one.frame.scaled(high.frame.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(high.frame.convertToFormat(QImage::Format_RGB32) !=
            replicated.convertToFormat(QImage::Format_RGB32));
    if (ratio == 2)
        QVERIFY(HasFinerEdge(high.frame));

    // The same design: the same cells lit, each segment in its 1x colour.
    QCOMPARE(high.lit.polygonCount, one.lit.polygonCount);
    QCOMPARE(high.unlit.polygonCount, one.unlit.polygonCount);
    QCOMPARE(CentreColours(high.frame, high.lit), CentreColours(one.frame, one.lit));
    if (!set.backMaterial)
        QCOMPARE(CentreColours(high.frame, high.unlit), CentreColours(one.frame, one.unlit));

    // Sharp: no colour the 1x design does not have (materials: their own pixels).
    std::set<QRgb> allowed = ColoursOf(one.frame);
    if (set.backMaterial)
        for (QRgb colour : ColoursOf(EightFields()))
            allowed.insert(colour);
    for (QRgb colour : ColoursOf(high.frame))
        QVERIFY2(allowed.count(colour), qPrintable(QString::number(colour, 16)));

    // On whole device pixels, 1:1: every shown pixel of the frame reaches the window.
    const QPointF at = window.item->mapToScene(window.item->frameRect().topLeft()) * ratio;
    QVERIFY2(std::abs(at.x() - high.origin.x()) < 1e-6 && std::abs(at.y() - high.origin.y()) < 1e-6,
             qPrintable(QStringLiteral("the frame starts at %1,%2").arg(at.x()).arg(at.y())));
    const auto unshown = FirstUnshown(high);
    QVERIFY2(!unshown, qPrintable(Where(unshown)));

    // Covered: where the frame fills the item (opaque, turned by a multiple of
    // 90 degrees), each of the item's device pixels shows the frame, none
    // what lies behind, as far as the widget's window region (the turned
    // rectangle, a row short at some quarter turns) goes.
    if (set.transparent == Item::Opaque && set.angle % 900 == 0) {
        QCOMPARE(high.origin, high.itemPixels.topLeft());
        const QRegion windowRegion = DeviceRegion(
            Oracle::CreatePolygonRgn(ToQPolygon(WindowRegionPoints(window.item->frame().LayoutInputOf()))),
            ratio);
        for (int y = high.itemPixels.top(); y <= high.itemPixels.bottom(); ++y)
            for (int x = high.itemPixels.left(); x <= high.itemPixels.right(); ++x) {
                const QPoint inFrame = QPoint(x, y) - high.origin;
                if (!windowRegion.contains(inFrame))
                    continue;
                QVERIFY2(high.frame.rect().contains(inFrame) && high.window.pixel(x, y) != kBehind.rgb(),
                         qPrintable(QStringLiteral("device pixel %1,%2 of %3x%4 from %5,%6; frame %7x%8")
                                        .arg(x)
                                        .arg(y)
                                        .arg(high.itemPixels.width())
                                        .arg(high.itemPixels.height())
                                        .arg(high.itemPixels.left())
                                        .arg(high.itemPixels.top())
                                        .arg(high.frame.width())
                                        .arg(high.frame.height())));
            }
    }

    // Logical to the outside.
    QCOMPARE(high.size, one.size);
    QCOMPARE(high.implicitSize, one.implicitSize);
}

void TestQuickHiDpi::newTextAtDeviceResolution_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("digits at 1.5") << 0 << 1.5 << QStringList{"12.35", "19.99", "20.00"};
    QTest::newRow("clock at 2") << 1 << 2.0 << QStringList{"12:35", "13:00"};
    QTest::newRow("transparent at 1.5") << 6 << 1.5 << QStringList{"1:10", "8:88"};
    QTest::newRow("large clock at 1.5")
        << 7 << 1.5 << QStringList{"12:34:57", "12:34:58", "12:35:00", "12:34:57"};
    QTest::newRow("large clock at 2") << 7 << 2.0 << QStringList{"12:34:57", "99:99:99", "12:34:56"};
}

// New texts at a ratio: the frame is repainted in place, in device pixels,
// the window shows it 1:1, and it is the frame a full rebuild gives.
void TestQuickHiDpi::newTextAtDeviceResolution()
{
    QFETCH(int, setup);
    QFETCH(double, ratio);
    QFETCH(QStringList, texts);
    Window window(kSetups[setup]);
    QVERIFY(window.MoveTo(ratio));
    window.item->frame().frameBitmap(); // laid out for the first text
    for (const QString &text : texts) {
        window.item->setText(text);
        QVERIFY(!window.item->frame().isFrameStale()); // repainted in place, not rebuilt
        const Shown changed(*window.item);
        QCOMPARE(changed.frame.devicePixelRatio(), ratio);
        const auto unshown = FirstUnshown(changed);
        QVERIFY2(!unshown, qPrintable(text + QLatin1Char(' ') + Where(unshown)));
    }
    const QImage repainted = window.item->frame().frameBitmap();
    window.item->setIndicatorGap(window.item->indicatorGap() + 1);
    window.item->setIndicatorGap(window.item->indicatorGap() - 1); // a full rebuild
    QCOMPARE(window.item->frame().frameBitmap(), repainted);
}

void TestQuickHiDpi::backToRatioOne_data()
{
    QTest::addColumn<int>("setup");
    for (int i = 0; i < int(std::size(kSetups)); ++i)
        QTest::addRow("%s", kSetups[i].name) << i;
}

// Through 2 and 1.5 back to 1: the 1x frame and window pixels, byte for byte.
void TestQuickHiDpi::backToRatioOne()
{
    QFETCH(int, setup);
    Window window(kSetups[setup]);
    QVERIFY(window.MoveTo(1));
    const Shown before(*window.item);
    QVERIFY(window.MoveTo(2));
    QCOMPARE(window.item->frame().frameRatio(), 2.0);
    QVERIFY(window.MoveTo(1.5));
    QVERIFY(window.MoveTo(1));
    const Shown after(*window.item);
    QCOMPARE(after.frame.devicePixelRatio(), 1.0);
    QCOMPARE(after.frame, before.frame);
    QCOMPARE(after.window, before.window);
}

// The screens exist from the start: the platform reads them when the
// application starts, so main gives it the file before that.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kScreens) < 0)
        qFatal("cannot write the screens' file");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", kScaleFactors);
    QGuiApplication app(argc, argv);
    materialFile = dir.filePath(QStringLiteral("fields.png"));
    if (!EightFields().save(materialFile))
        qFatal("cannot write the material");
    TestQuickHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quickhidpi.moc"
