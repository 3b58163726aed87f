// Frame painting on hand-made shapes: bevel shading by angle, lit and unlit
// colours, hover, materials laid over the whole frame, the clip region of
// each transparent mode and the clipped copy that shows it.
#include "colors.h"
#include "indicatorlimits.h"
#include "paintcache.h"
#include "painting.h"
#include "regionoracle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <limits>
#include <utility>

using namespace DUvada;
using DUvada::TColor;

namespace {

constexpr QRgb kButtonFace = 0xFFEAE6E0; // the test palette's button colour
constexpr QRgb kWindowText = 0xFF102030;

QRgb Rgb(TColor color)
{
    return DUvada::ToQColor(color).rgb();
}

// The 16 points of an unturned bevel ring between the insets o and o + d.
Tpoints Ring(int w, int h, int o, int d)
{
    return {{o, o},
            {w - o, o},
            {w - d - o, d + o},
            {d + o, d + o}, // top
            {o, o},
            {o, h - o},
            {d + o, h - d - o},
            {d + o, d + o}, // left
            {o, h - o},
            {d + o, h - d - o},
            {w - d - o, h - d - o},
            {w - o, h - o}, // bottom
            {w - o, h - o},
            {w - d - o, h - d - o},
            {w - d - o, d + o},
            {w - o, o}}; // right
}

// The list with the rectangle added.
PolygonList Rects(PolygonList list, const QRect &r)
{
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    for (const TPoint corner : {TPoint{r.left(), r.top()}, TPoint{right, r.top()}, TPoint{right, bottom},
                                TPoint{r.left(), bottom}})
        list.points.push_back(corner);
    list.counts.push_back(4);
    ++list.polygonCount;
    return list;
}

PolygonList Rects(std::initializer_list<QRect> rects)
{
    PolygonList list;
    for (const QRect &r : rects)
        list = Rects(std::move(list), r);
    return list;
}

// Squares of one and of two pixels at every place of the scene's frame,
// overlapping: more distinct polygons than the paint cache keeps.
QList<QPolygon> ManySquares()
{
    QList<QPolygon> squares;
    for (int side = 1; squares.size() <= static_cast<qsizetype>(kMaxCachedShapes) + 400; ++side)
        for (int y = 0; y < 40; y += side)
            for (int x = 0; x < 60; ++x)
                squares << QPolygon(QRect(x, y, side, side));
    return squares;
}

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x % 256, 60 * y % 256, 128 + 8 * (x + y) % 128));
    return image;
}

// The material as it lies over a whole frame, for comparing pixels.
QImage Layer(const QImage &material, TIAMaterialMode mode, const QSize &size)
{
    QImage layer(size, QImage::Format_RGB32);
    layer.fill(Qt::black);
    QPainter painter(&layer);
    FillWithMaterial(painter, material, mode, size);
    return layer;
}

// A 60 x 40 display: an outer ring of 3, an inner ring of 2, one lit and one
// unlit rectangle.
struct Scene {
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 40;
    static constexpr QPoint kOuterTop{30, 1};
    static constexpr QPoint kInnerTop{30, 4};
    static constexpr QPoint kLit{15, 20};
    static constexpr QPoint kUnlit{40, 20};
    static constexpr QPoint kBackground{30, 8};

    FrameLook look;
    Tpoints outer = Ring(kWidth, kHeight, 0, 3);
    Tpoints inner = Ring(kWidth, kHeight, 3, 2);
    PolygonList lit = Rects({QRect(10, 12, 10, 16)});
    PolygonList unlit = Rects({QRect(35, 12, 10, 16)});
    QImage back;
    ShadedMaterials shaded;
    QImage fore;
    QImage frame;
    std::optional<QRegion> clip;
    PaintCache cache;

    void Paint()
    {
        FrameMaterials materials{&back, &shaded, &fore};
        FrameShapes shapes{&outer, &inner, &lit, &unlit};
        PaintFrame(frame, QSize(kWidth, kHeight), look, materials, shapes, clip, cache);
    }
    QRgb At(QPoint p) const { return frame.pixel(p); }
};

} // namespace

class TestPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timerDisplayLook();
    void bevelShadingByAngle_data();
    void bevelShadingByAngle();
    void clipRegionPerMode_data();
    void clipRegionPerMode();
    void hoverColour_data();
    void hoverColour();
    void backMaterialEverywhere_data();
    void backMaterialEverywhere();
    void alternateRuleAcrossPolygons_data();
    void alternateRuleAcrossPolygons();
    void apartShapesBeyondTheCache();
    void materialsOnLargeFrame();
    void repaintLeavesCopiesAlone();
    void malformedListsAreCut_data();
    void malformedListsAreCut();
};

void TestPainting::initTestCase()
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor::fromRgb(kButtonFace));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kWindowText));
    QGuiApplication::setPalette(palette);
}

// The timer window's settings at 193 x 65: outer raised ring of 1, inner
// sunken ring of 2, button face everywhere, window text for the lit segments.
void TestPainting::timerDisplayLook()
{
    FrameLook look;
    look.BevelColor = look.BackColor = look.NumberBackColor = DUvada::clBtnFace;
    look.NumberForeColor = DUvada::clWindowText;
    const Tpoints outer = Ring(193, 65, 0, 1);
    const Tpoints inner = Ring(193, 65, 1, 2);
    const PolygonList lit = Rects({QRect(20, 10, 5, 40)});
    const PolygonList unlit = Rects({QRect(40, 10, 5, 40)});
    QImage frame;
    std::optional<QRegion> clip = QRegion(0, 0, 5, 5);
    PaintCache cache;
    PaintFrame(frame, QSize(193, 65), look, {}, {&outer, &inner, &lit, &unlit}, clip, cache);

    QCOMPARE(frame.format(), QImage::Format_RGB32);
    QCOMPARE(frame.size(), QSize(193, 65));
    QVERIFY(!clip.has_value());
    const QRgb lighter = Rgb(LighterColor(DUvada::clBtnFace));
    const QRgb darker = Rgb(DarkerColor(DUvada::clBtnFace));
    QCOMPARE(lighter, qRgb(0xFF, 0xFF, 0xFF)); // 0xEA, 0xE6, 0xE0 all saturate
    QCOMPARE(darker, qRgb(0xCA, 0xC6, 0xC0));
    const struct {
        QPoint at;
        QRgb color;
    } expected[] = {
        {{96, 0}, lighter},     {{0, 32}, lighter},      {{96, 64}, darker},
        {{192, 32}, darker}, // outer
        {{96, 1}, darker},      {{96, 2}, darker},       {{1, 32}, darker},
        {{2, 32}, darker}, // inner top, left
        {{96, 63}, lighter},    {{96, 62}, lighter},     {{191, 32}, lighter},
        {{190, 32}, lighter}, // bottom, right
        {{96, 3}, kButtonFace}, {{22, 30}, kWindowText}, {{42, 30}, kButtonFace},
    };
    for (const auto &e : expected)
        QVERIFY2(
            frame.pixel(e.at) == e.color,
            qPrintable(QString("at %1,%2: %3").arg(e.at.x()).arg(e.at.y()).arg(frame.pixel(e.at), 8, 16)));
}

void TestPainting::bevelShadingByAngle_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<TIABevelKind>("kind");
    QTest::addColumn<QString>("lighterQuads"); // t(op), l(eft), b(ottom), r(ight)
    QTest::newRow("0") << 0 << bkUP << "tl";
    QTest::newRow("449") << 449 << bkUP << "tl";
    QTest::newRow("450") << 450 << bkUP << "tr";
    QTest::newRow("900") << 900 << bkUP << "tr";
    QTest::newRow("1350") << 1350 << bkUP << "tr";
    QTest::newRow("1351") << 1351 << bkUP << "br";
    QTest::newRow("2249") << 2249 << bkUP << "br";
    QTest::newRow("2250") << 2250 << bkUP << "lb";
    QTest::newRow("3150") << 3150 << bkUP << "lb";
    QTest::newRow("3151") << 3151 << bkUP << "tl";
    QTest::newRow("-450 as 3150") << -450 << bkUP << "lb";
    QTest::newRow("-1 as 3599") << -1 << bkUP << "tl";
    QTest::newRow("4050 as 450") << 4050 << bkUP << "tr";
    QTest::newRow("most positive as 847") << std::numeric_limits<int>::max() << bkUP << "tr";
    QTest::newRow("most negative as 2752") << std::numeric_limits<int>::min() << bkUP << "lb";
    QTest::newRow("sunken 0") << 0 << bkDown << "br";
    QTest::newRow("sunken 900") << 900 << bkDown << "lb";
    QTest::newRow("sunken 1800") << 1800 << bkDown << "tl";
    QTest::newRow("sunken 2700") << 2700 << bkDown << "tr";
}

// The quads are left unturned, so the sampled side tells which quad got which shade.
void TestPainting::bevelShadingByAngle()
{
    QFETCH(int, angle);
    QFETCH(TIABevelKind, kind);
    QFETCH(QString, lighterQuads);
    Scene scene;
    scene.look.IndicatorAngle = angle;
    scene.look.OuterBevel = kind;
    scene.look.InnerBevel = bkNone;
    scene.look.BevelColor = 0x808080;
    scene.Paint();
    const QRgb lighter = qRgb(0xA0, 0xA0, 0xA0);
    const QRgb darker = qRgb(0x60, 0x60, 0x60);
    const struct {
        QChar name;
        QPoint at;
    } quads[] = {{'t', {30, 1}}, {'l', {1, 20}}, {'b', {30, 38}}, {'r', {58, 20}}};
    for (const auto &q : quads)
        QVERIFY2(scene.At(q.at) == (lighterQuads.contains(q.name) ? lighter : darker),
                 qPrintable(QString(q.name)));
}

void TestPainting::clipRegionPerMode_data()
{
    QTest::addColumn<TIATransparentMode>("mode");
    QTest::addColumn<TIABevelKind>("bevels");
    QTest::addColumn<bool>("withLit");
    QTest::addColumn<QString>("shown"); // o(uter), i(nner), l(it), u(nlit), b(ackground); "*": no clip
    QTest::newRow("tmNone") << tmNone << bkUP << true << "*";
    QTest::newRow("tmBackOnly") << tmBackOnly << bkUP << true << "oilu";
    QTest::newRow("tmAll") << tmAll << bkDown << true << "oil";
    QTest::newRow("tmAll without bevels") << tmAll << bkNone << true << "l";
    QTest::newRow("tmAll with nothing shown") << tmAll << bkNone << false << "";
}

// Checks the region, then copies the frame over a patterned parent: what lies
// outside the region must keep the parent's pixels.
void TestPainting::clipRegionPerMode()
{
    QFETCH(TIATransparentMode, mode);
    QFETCH(TIABevelKind, bevels);
    QFETCH(bool, withLit);
    QFETCH(QString, shown);
    Scene scene;
    scene.look.TransparentMode = mode;
    scene.look.OuterBevel = scene.look.InnerBevel = bevels;
    if (!withLit)
        scene.lit = {};
    scene.Paint();

    QCOMPARE(scene.clip.has_value(), shown != "*");
    const QImage parent = Pattern(Scene::kWidth, Scene::kHeight);
    QImage screen = parent;
    {
        QPainter painter(&screen);
        DrawFrame(painter, scene.frame, scene.clip, scene.frame.rect());
    }
    const struct {
        QChar name;
        QPoint at;
    } samples[] = {{'o', Scene::kOuterTop},
                   {'i', Scene::kInnerTop},
                   {'l', Scene::kLit},
                   {'u', Scene::kUnlit},
                   {'b', Scene::kBackground}};
    for (const auto &s : samples) {
        const bool visible = shown == "*" || shown.contains(s.name);
        if (scene.clip)
            QCOMPARE(scene.clip->contains(s.at), visible);
        QVERIFY2(screen.pixel(s.at) == (visible ? scene.At(s.at) : parent.pixel(s.at)),
                 qPrintable(QString(s.name)));
    }
    if (shown.isEmpty()) {
        QVERIFY(scene.clip->isEmpty());
        QCOMPARE(screen, parent);
    }
}

void TestPainting::hoverColour_data()
{
    QTest::addColumn<TIAMouseAction>("action");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("withFore");
    QTest::addColumn<TIAMaterialMode>("foreMode");
    QTest::addColumn<QString>("expected"); // "fore", "hover" or "material"
    for (const bool withFore : {false, true}) {
        const char *rest = withFore ? "material" : "fore";
        const QString suffix = withFore ? " with material" : "";
        QTest::newRow(qPrintable("maNone" + suffix)) << maNone << true << withFore << mmTile << rest;
        QTest::newRow(qPrintable("maColor" + suffix)) << maColor << true << withFore << mmTile << "hover";
        QTest::newRow(qPrintable("maWidth" + suffix)) << maWidth << true << withFore << mmTile << rest;
        QTest::newRow(qPrintable("maBoth" + suffix)) << maBoth << true << withFore << mmTile << "hover";
        QTest::newRow(qPrintable("maBoth not hovered" + suffix))
            << maBoth << false << withFore << mmTile << rest;
    }
    QTest::newRow("stretched material") << maWidth << true << true << mmStretch << "material";
}

void TestPainting::hoverColour()
{
    QFETCH(TIAMouseAction, action);
    QFETCH(bool, hovered);
    QFETCH(bool, withFore);
    QFETCH(TIAMaterialMode, foreMode);
    QFETCH(QString, expected);
    Scene scene;
    scene.look.MouseAction = action;
    scene.look.isHovered = hovered;
    scene.look.NumberForeColor = 0x112233;
    scene.look.NumberForeColor1 = 0x0000FF;
    scene.look.ForeMaterialMode = foreMode;
    scene.look.MaterialMode = foreMode == mmTile ? mmStretch : mmTile; // the fore material has its own mode
    if (withFore)
        scene.fore = Pattern(7, 5);
    scene.Paint();

    const QImage layer = Layer(scene.fore, foreMode, scene.frame.size());
    const QRect litRect(10, 12, 10, 16);
    for (int y = litRect.top(); y <= litRect.bottom(); ++y) {
        for (int x = litRect.left(); x <= litRect.right(); ++x) {
            const QRgb want = expected == "hover"  ? qRgb(255, 0, 0)
                              : expected == "fore" ? qRgb(0x33, 0x22, 0x11)
                                                   : layer.pixel(x, y);
            QVERIFY2(scene.frame.pixel(x, y) == want, qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }
    }
}

void TestPainting::backMaterialEverywhere_data()
{
    QTest::addColumn<TIAMaterialMode>("mode");
    QTest::addColumn<TIAMaterialShadowMode>("shadowMode");
    QTest::newRow("mmTile") << mmTile << msmDark;
    QTest::newRow("mmStretch") << mmStretch << msmLight;
    QTest::newRow("msmNone: unlit is the background") << mmTile << msmNone;
}

// With a back material the bevel colour and the plain colours do not show:
// background, bevels and unlit segments are the material and its shaded
// copies, all laid from the frame's top-left corner.
void TestPainting::backMaterialEverywhere()
{
    QFETCH(TIAMaterialMode, mode);
    QFETCH(TIAMaterialShadowMode, shadowMode);
    Scene scene;
    scene.back = Pattern(9, 7);
    scene.shaded = PrepareMaterials(scene.back, shadowMode);
    scene.look.MaterialMode = mode;
    scene.look.BevelColor = 0x0000FF;
    scene.look.BackColor = 0x00FF00;
    scene.look.NumberBackColor = 0xFF0000;
    scene.Paint();

    const QSize size = scene.frame.size();
    const QImage back = Layer(scene.back, mode, size);
    const QImage light = Layer(scene.shaded.light, mode, size);
    const QImage dark = Layer(scene.shaded.dark, mode, size);
    const QImage shadow = Layer(scene.shaded.shadow, mode, size);
    QCOMPARE(shadow == back, shadowMode == msmNone);
    const struct {
        const char *what;
        QRect area;
        const QImage &layer;
    } areas[] = {{"background", QRect(6, 6, 48, 4), back},     {"outer top", QRect(3, 0, 54, 1), light},
                 {"outer right", QRect(59, 3, 1, 34), dark},   {"inner top", QRect(6, 3, 48, 2), dark},
                 {"inner bottom", QRect(6, 35, 48, 2), light}, {"unlit", QRect(35, 12, 10, 16), shadow}};
    for (const auto &a : areas)
        for (int y = a.area.top(); y <= a.area.bottom(); ++y)
            for (int x = a.area.left(); x <= a.area.right(); ++x)
                QVERIFY2(scene.frame.pixel(x, y) == a.layer.pixel(x, y),
                         qPrintable(QString("%1 at %2,%3").arg(a.what).arg(x).arg(y)));
    QCOMPARE(scene.At(Scene::kLit), qRgb(0x36, 0x36, 0x36));
}

void TestPainting::alternateRuleAcrossPolygons_data()
{
    QTest::addColumn<QList<QPolygon>>("polygons");
    QTest::addColumn<QPoint>("hole"); // a pixel that the alternate rule leaves unpainted, or (-1, -1)
    const QPolygon square{QRect(12, 10, 14, 14)};
    QTest::newRow("apart") << QList<QPolygon>{square, square.translated(20, 0)} << QPoint(-1, -1);
    QTest::newRow("overlapping") << QList<QPolygon>{square, square.translated(6, 4)} << QPoint(20, 16);
    QTest::newRow("three deep") << QList<QPolygon>{square, square.translated(2, 2), square.translated(4, 4)}
                                << QPoint(15, 15);
    QTest::newRow("slanted and touching")
        << QList<QPolygon>{QPolygon({QPoint(10, 10), QPoint(30, 12), QPoint(24, 30)}),
                           QPolygon({QPoint(30, 12), QPoint(44, 8), QPoint(40, 33), QPoint(24, 30)})}
        << QPoint(-1, -1);
    QTest::newRow("crossing itself") << QList<QPolygon>{QPolygon(
                                            {QPoint(8, 8), QPoint(40, 30), QPoint(40, 8), QPoint(8, 30)})}
                                     << QPoint(-1, -1);
    QTest::newRow("beyond the frame")
        << QList<QPolygon>{QPolygon{QRect(-30, -5, 50, 20)}, QPolygon{QRect(50, 30, 40, 40)}}
        << QPoint(-1, -1);
    // More shapes than the paint cache keeps: those beyond it are scanned
    // straight into the parity of the pixels, each distinct one once.
    QList<QPolygon> many = ManySquares();
    QTest::newRow("more shapes than kept") << many << QPoint(-1, -1);
    QList<QPolygon> repeated = many;
    const qsizetype beyond = static_cast<qsizetype>(kMaxCachedShapes) + 100;
    for (qsizetype i = beyond; i < beyond + 60; ++i)
        repeated << many[i] << many[i]; // three in all: still shown
    for (qsizetype i = beyond + 60; i < beyond + 200; ++i)
        repeated << many[i]; // two in all: cancelled
    QTest::newRow("repeated shapes beyond the kept ones") << repeated << QPoint(-1, -1);
    // So many copies of tall shapes that their edges cross more rows than
    // are toggled unpaired: an odd count of one shows, an even count of the
    // other does not, and a third shape overlaps both.
    const QPolygon tall({QPoint(3, -2), QPoint(30, 45), QPoint(12, 45)});
    const QPolygon wide{QRect(20, 5, 35, 30)};
    const qsizetype copies = kMaxRowsCrossedUnpaired / (2 * Scene::kHeight) + 1;
    QList<QPolygon> stacked;
    for (qsizetype i = 0; i < copies; ++i)
        stacked << tall << wide;
    stacked << tall << QPolygon{QRect(0, 20, 60, 10)};
    QTest::newRow("stacked beyond the unpaired rows") << stacked << QPoint(14, 25);
}

// The lit segments of an opaque display are painted without building their
// combined region; they must come out as the platform's region paints them.
void TestPainting::alternateRuleAcrossPolygons()
{
    QFETCH(QList<QPolygon>, polygons);
    QFETCH(QPoint, hole);
    Scene scene;
    scene.lit = {};
    for (const QPolygon &polygon : polygons) {
        for (const QPoint &p : polygon)
            scene.lit.points.push_back({p.x(), p.y()});
        scene.lit.counts.push_back(static_cast<std::int32_t>(polygon.size()));
        ++scene.lit.polygonCount;
    }
    scene.unlit = {};
    scene.look.OuterBevel = scene.look.InnerBevel = bkNone;
    scene.Paint();
    const QImage opaque = scene.frame.copy();
    scene.look.TransparentMode = tmBackOnly;
    scene.Paint();
    QCOMPARE(opaque, scene.frame);
    // The clip holds what the frame can show: the shapes cut to it.
    QCOMPARE(*scene.clip,
             Oracle::CreatePolyPolygonRgn(polygons) & QRect(0, 0, Scene::kWidth, Scene::kHeight));
    if (hole != QPoint(-1, -1))
        QCOMPARE(opaque.pixel(hole), qRgb(0xDD, 0xDD, 0xDD));
    const QRegion shown = *scene.clip;
    for (int y = 0; y < Scene::kHeight; ++y)
        for (int x = 0; x < Scene::kWidth; ++x)
            QVERIFY2((opaque.pixel(x, y) == Rgb(scene.look.NumberForeColor)) == shown.contains(QPoint(x, y)),
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
}

// Shapes that share no pixel are filled one by one while the cache keeps
// them; those beyond it must be painted as well. A full cache makes room
// for a new frame's shapes by dropping those of earlier frames only.
void TestPainting::apartShapesBeyondTheCache()
{
    constexpr int kSide = 100; // checkerboards of single pixels: 5000 squares each, apart
    const auto board = [](int parity, int squares) {
        PolygonList list;
        for (int y = 0; y < kSide; ++y)
            for (int x = (y + parity) % 2; x < kSide && list.polygonCount < squares; x += 2)
                list = Rects(std::move(list), QRect(x, y, 1, 1));
        return list;
    };
    const PolygonList even = board(0, kSide * kSide);
    QVERIFY(static_cast<std::size_t>(even.polygonCount) > kMaxCachedShapes);
    // The first rows of the even board, taken from the cache before it is full.
    PolygonList both = board(0, 100);
    const PolygonList odd = board(1, kSide * kSide);
    both.points.insert(both.points.end(), odd.points.begin(), odd.points.end());
    both.counts.insert(both.counts.end(), odd.counts.begin(), odd.counts.end());
    both.polygonCount += odd.polygonCount;

    PaintCache keptAcrossFrames;
    FrameLook look;
    look.OuterBevel = look.InnerBevel = bkNone;
    QImage frame;
    std::optional<QRegion> clip;
    const auto paintsOnly = [&](const PolygonList &lit, auto litAt) {
        PaintFrame(frame, QSize(kSide, kSide), look, {}, {nullptr, nullptr, &lit, nullptr}, clip, keptAcrossFrames);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if ((frame.pixel(x, y) == Rgb(look.NumberForeColor)) != litAt(x, y))
                    return QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
        return QString();
    };
    QCOMPARE(paintsOnly(even, [](int x, int y) { return (x + y) % 2 == 0; }), QString());
    QCOMPARE(paintsOnly(both, [](int x, int y) { return (x + y) % 2 == 1 || y < 2; }), QString());
}

// A frame too large to keep laid-out materials draws them through each
// shape's clip; the pixels must be those of the materials laid from (0, 0).
void TestPainting::materialsOnLargeFrame()
{
    const QSize size(1200, 1000); // beyond the 1 Mi pixels that keep laid-out materials
    const QImage back = Pattern(37, 23);
    const QImage fore = Pattern(11, 17).mirrored();
    const ShadedMaterials shaded = PrepareMaterials(back, msmLight);
    FrameLook look;
    look.MaterialMode = mmTile;
    look.ForeMaterialMode = mmStretch;
    const Tpoints outer = Ring(size.width(), size.height(), 0, 30);
    const Tpoints inner = Ring(size.width(), size.height(), 30, 20);
    const PolygonList lit = Rects({QRect(100, 100, 300, 500), QRect(300, 500, 300, 400)}); // overlapping
    const PolygonList unlit = Rects({QRect(700, 100, 300, 500)});
    QImage frame;
    std::optional<QRegion> clip;
    PaintCache cache;
    PaintFrame(frame, size, look, {&back, &shaded, &fore}, {&outer, &inner, &lit, &unlit}, clip, cache);

    const struct {
        const char *what;
        QRect area;
        QImage layer;
    } areas[] = {{"background", QRect(60, 900, 1080, 40), Layer(back, mmTile, size)},
                 {"outer top", QRect(40, 0, 1120, 20), Layer(shaded.light, mmTile, size)},
                 {"inner top", QRect(60, 35, 1080, 10), Layer(shaded.dark, mmTile, size)},
                 {"lit", QRect(100, 100, 300, 400), Layer(fore, mmStretch, size)},
                 {"lit overlap", QRect(300, 500, 100, 100), Layer(back, mmTile, size)},
                 {"unlit", QRect(700, 100, 300, 500), Layer(shaded.shadow, mmTile, size)}};
    for (const auto &a : areas)
        for (int y = a.area.top(); y <= a.area.bottom(); y += 3)
            for (int x = a.area.left(); x <= a.area.right(); x += 3)
                QVERIFY2(frame.pixel(x, y) == a.layer.pixel(x, y),
                         qPrintable(QString("%1 at %2,%3").arg(a.what).arg(x).arg(y)));
}

// The frame's pixels are reused between rebuilds, but never under a copy
// that someone still holds.
void TestPainting::repaintLeavesCopiesAlone()
{
    Scene scene;
    scene.look.BackColor = 0x0000FF;
    scene.Paint();
    const QImage kept = scene.frame;
    scene.look.BackColor = 0x00FF00;
    scene.Paint();
    QCOMPARE(kept.pixel(Scene::kBackground), qRgb(255, 0, 0));
    QCOMPARE(scene.At(Scene::kBackground), qRgb(0, 255, 0));

    QImage frame = scene.frame;
    PaintFrame(frame, QSize(7, 3), scene.look, {}, {}, scene.clip, scene.cache);
    QCOMPARE(frame.size(), QSize(7, 3));
    QCOMPARE(frame.pixel(6, 2), qRgb(0, 255, 0));
}

void TestPainting::malformedListsAreCut_data()
{
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("polygonCount");
    QTest::addColumn<QList<int>>("expectedSizes");
    QTest::newRow("in step") << 7 << QList<int>{4, 3} << 2 << QList<int>{4, 3};
    QTest::newRow("count below the counts") << 7 << QList<int>{4, 3} << 1 << QList<int>{4};
    QTest::newRow("count beyond the counts") << 7 << QList<int>{4, 3} << 5 << QList<int>{4, 3};
    QTest::newRow("counts beyond the points") << 6 << QList<int>{4, 3} << 2 << QList<int>{4};
    QTest::newRow("negative vertex count") << 4 << QList<int>{-2, 4} << 2 << QList<int>{0, 4};
    QTest::newRow("negative polygon count") << 4 << QList<int>{4} << -1 << QList<int>{};
}

void TestPainting::malformedListsAreCut()
{
    QFETCH(int, pointCount);
    QFETCH(QList<int>, counts);
    QFETCH(int, polygonCount);
    QFETCH(QList<int>, expectedSizes);
    PolygonList list;
    for (int i = 0; i < pointCount; ++i)
        list.points.push_back({i, 2 * i});
    list.counts.assign(counts.begin(), counts.end());
    list.polygonCount = polygonCount;

    const QList<QPolygon> polygons = Oracle::ToQPolygons(list);
    QList<int> sizes;
    for (const QPolygon &p : polygons)
        sizes.append(int(p.size()));
    QCOMPARE(sizes, expectedSizes);
    if (!polygons.isEmpty() && !polygons.first().isEmpty())
        QCOMPARE(polygons.first().first(), QPoint(0, 0));
    if (polygons.size() > 1)
        QCOMPARE(polygons[1].first(), QPoint(expectedSizes[0], 2 * expectedSizes[0]));
}

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
