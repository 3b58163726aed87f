// The turned frame: the layout, the window outline and the bevel rings go
// through one turn and move; the widget size that holds the turned indicator.

#include "layout.h"
#include "polygons.h"
#include "tst_geometryhelpers.h"
#include "tst_layouthelpers.h"

#include <QtTest>

using namespace DUvada;

// Drives the layout functions with the timer display and compares the integer points and sizes
// they return. A turned case first asks RotatedSize for the widget that holds the indicator and
// stores it in Width and Height, because the centring move depends on them; IndicatorWidth and
// IndicatorHeight keep the unturned 193 x 65. Qt Test runs each test once per row of the slot with
// the same name plus _data.
class TestLayoutTurn : public QObject
{
    Q_OBJECT

private slots:
    void turnedLayoutFollowsTheTurn_data();
    void turnedLayoutFollowsTheTurn();
    void layoutWrapsHugeOffsets();
    void rotatedSize_data();
    void rotatedSize();
    void windowRegion_data();
    void windowRegion();
    void bevelRings_data();
    void bevelRings();
    void bevelsAndWindowStayInRegister();
};

void TestLayoutTurn::turnedLayoutFollowsTheTurn_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<TPoint>("firstLitPoint"); // segment 1 of cell 1, (11, 53) at the angle 0

    QTest::newRow("0") << 0 << TPoint{11, 53};
    // Angles are tenths of a degree, counter-clockwise on screen. Relative to the pivot (96, 32)
    // the point (11, 53) is (-85, 21), which turns into (21, 85), so (117, 117). The widget is now
    // 65 x 193, so the move is (-64, 64) and the point ends at (53, 181).
    QTest::newRow("900") << 900 << TPoint{53, 181};
    QTest::newRow("1800") << 1800 << TPoint{181, 11};
    QTest::newRow("-900") << -900 << TPoint{11, 11};
    QTest::newRow("450") << 450 << TPoint{45, 165};
    QTest::newRow("300") << 300 << TPoint{36, 136};
}

// Turned about (IndicatorWidth div 2, IndicatorHeight div 2), then moved by
// half the difference of the widget size and the indicator size.
void TestLayoutTurn::turnedLayoutFollowsTheTurn()
{
    QFETCH(int, angle);
    QFETCH(TPoint, firstLitPoint);
    LayoutInput flat = TimerDisplay("88:88");
    LayoutInput turned = flat;
    turned.IndicatorAngle = angle;
    const TurnedSize size = RotatedSize(193, 65, angle);
    turned.Width = size.width;
    turned.Height = size.height;

    PolygonList lit, unlit, flatLit, flatUnlit;
    LayoutFrame(turned, lit, unlit);
    LayoutFrame(flat, flatLit, flatUnlit);
    // A fixed number, so that an error shared by LayoutFrame and the helpers used below still
    // shows.
    QCOMPARE(lit.points.front(), firstLitPoint);

    // The turn has to come before the move: the pivot is given in the indicator's own coordinates,
    // not the widget's.
    RotatePoints(flatLit.points, 96, 32, angle);
    OffsetPoints(flatLit.points, (size.width - 193) / 2, (size.height - 65) / 2);
    QCOMPARE(lit.points, flatLit.points);
    QCOMPARE(lit.counts, flatLit.counts);
    QCOMPARE(unlit.counts, flatUnlit.counts);
}

void TestLayoutTurn::layoutWrapsHugeOffsets()
{
    // The margin is INT32_MAX and the widget's centring offset wraps too; at
    // the angle 0 a point ends at its cell position plus both, modulo 2^32.
    LayoutInput in = TimerDisplay("8");
    // TimerDisplay's bevel widths add 1 + 2, which brings the margin to exactly INT32_MAX.
    in.IndicatorGap = INT32_MAX - 3;
    in.Width = INT32_MIN;
    in.Height = INT32_MAX;
    // The difference wraps before it is halved: INT32_MIN - 193 becomes 2147483455, so dx is
    // +1073741727 and not a negative offset.
    const std::int32_t dx = Wrap32(std::int64_t{INT32_MIN} - 193) / 2;
    const std::int32_t dy = (INT32_MAX - 65) / 2;

    PolygonList lit, unlit;
    LayoutFrame(in, lit, unlit);
    // Cells fall back to 38 x 65; the '8' is cell 5, its segment 1 the first lit polygon.
    const TPoint corner = SegmentPoints(in.shape, TRect{0, 0, 38, 65}, 1).front();
    const TPoint expected{Wrap32(std::int64_t{corner.X} + 4 * 38 + INT32_MAX + dx),
                          Wrap32(std::int64_t{corner.Y} + INT32_MAX + dy)};
    QCOMPARE(lit.points.front(), expected);

    // Extreme angles and offsets together: defined, and every polygon is there.
    in.IndicatorAngle = INT32_MIN;
    // The margin becomes INT32_MIN + 3, whose double wraps to 6. Cells are then 187 / 5 = 37 wide,
    // so none are stacked and no polygons cancel out of the count below.
    in.IndicatorGap = INT32_MIN;
    in.Height = INT32_MIN;
    LayoutFrame(in, lit, unlit);
    QCOMPARE(lit.polygonCount + unlit.polygonCount, 5 * 10);
}

void TestLayoutTurn::rotatedSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("turnedWidth");
    QTest::addColumn<int>("turnedHeight");

    QTest::newRow("0") << 193 << 65 << 0 << 193 << 65;
    QTest::newRow("900") << 193 << 65 << 900 << 65 << 193;
    QTest::newRow("-900") << 193 << 65 << -900 << 65 << 193;
    QTest::newRow("1800") << 193 << 65 << 1800 << 193 << 65;
    QTest::newRow("2700") << 193 << 65 << 2700 << 65 << 193;
    QTest::newRow("3600") << 193 << 65 << 3600 << 193 << 65;
    QTest::newRow("450: (193 + 65) x 0.7071") << 193 << 65 << 450 << 182 << 182;
    // 193 x 0.866 + 65 x 0.5 = 199.6 and 193 x 0.5 + 65 x 0.866 = 152.8, each rounded to the
    // nearest integer.
    QTest::newRow("300") << 193 << 65 << 300 << 200 << 153;
    // 2386091 is 4 x 596522 + 3, so this is the 2700 row after many whole turns, and the sides
    // must still swap exactly.
    QTest::newRow("largest quarter turn") << 193 << 65 << 900 * 2386091 << 65 << 193;
    QTest::newRow("largest sides at 0") << INT32_MAX << INT32_MAX << 0 << INT32_MAX << INT32_MAX;
    // The exact side would be about 1.41 x INT32_MAX. Sizes stop at the limit, unlike margins and
    // offsets, which wrap.
    QTest::newRow("largest sides at 450 saturate") << INT32_MAX << INT32_MAX << 450 << INT32_MAX << INT32_MAX;
}

void TestLayoutTurn::rotatedSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, angle);
    QFETCH(int, turnedWidth);
    QFETCH(int, turnedHeight);
    const TurnedSize size = RotatedSize(width, height, angle);
    QCOMPARE(size.width, turnedWidth);
    QCOMPARE(size.height, turnedHeight);
}

void TestLayoutTurn::windowRegion_data()
{
    // The helper has to add the columns as well as the rows: an int "angle" and a Tpoints
    // "corners", as fetched below.
    AddTimerDisplayCornerRows();
}

void TestLayoutTurn::windowRegion()
{
    QFETCH(int, angle);
    QFETCH(Tpoints, corners);
    LayoutInput in = TimerDisplay();
    in.IndicatorAngle = angle;
    const TurnedSize size = RotatedSize(193, 65, angle);
    in.Width = size.width;
    in.Height = size.height;
    QCOMPARE(WindowRegionPoints(in), corners);
}

void TestLayoutTurn::bevelRings_data()
{
    QTest::addColumn<int>("outerBevel");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<Tpoints>("ring"); // top, left, bottom, right quads

    QTest::newRow("outer, o = 0, d = 1")
        << int(bkUP) << false
        << Tpoints{{0, 0},  {193, 0}, {192, 1},  {1, 1},    {0, 0},    {0, 65},   {1, 64},  {1, 1},
                   {0, 65}, {1, 64},  {192, 64}, {193, 65}, {193, 65}, {192, 64}, {192, 1}, {193, 0}};
    QTest::newRow("inner, o = 1, d = 2")
        << int(bkUP) << true
        << Tpoints{{1, 1},  {192, 1}, {190, 3},  {3, 3},    {1, 1},    {1, 64},   {3, 62},  {3, 3},
                   {1, 64}, {3, 62},  {190, 62}, {192, 64}, {192, 64}, {190, 62}, {190, 3}, {192, 1}};
    // The outer width is still 1 here, but with bkNone it takes no room, so the inner ring starts
    // at 0.
    QTest::newRow("inner inside no outer bevel, o = 0, d = 2")
        << int(bkNone) << true
        << Tpoints{{0, 0},  {193, 0}, {191, 2},  {2, 2},    {0, 0},    {0, 65},   {2, 63},  {2, 2},
                   {0, 65}, {2, 63},  {191, 63}, {193, 65}, {193, 65}, {191, 63}, {191, 2}, {193, 0}};
}

void TestLayoutTurn::bevelRings()
{
    QFETCH(int, outerBevel);
    QFETCH(bool, inner);
    QFETCH(Tpoints, ring);
    LayoutInput in = TimerDisplay();
    in.OuterBevel = static_cast<TIABevelKind>(outerBevel);
    QCOMPARE(inner ? InnerBevelPoints(in) : OuterBevelPoints(in), ring);
}

// Cells, bevels and the window outline go through the same turn and move.
void TestLayoutTurn::bevelsAndWindowStayInRegister()
{
    // INT32_MIN has no positive counterpart in 32 bits; modulo 3600 it is the angle -848.
    for (int angle : {0, 300, 450, 900, 1234, -2700, INT32_MIN}) {
        LayoutInput in = TimerDisplay();
        in.IndicatorAngle = angle;
        const TurnedSize size = RotatedSize(193, 65, angle);
        in.Width = size.width;
        in.Height = size.height;
        const Tpoints window = WindowRegionPoints(in);
        // Four points per quad in the order top, left, bottom, right: index 5 is the left quad's
        // second point, index 11 the bottom quad's last.
        const Tpoints outer = OuterBevelPoints(in);
        // The outer ring's outer corners: top-left, top-right, bottom-right, bottom-left.
        QCOMPARE((Tpoints{outer[0], outer[1], outer[11], outer[5]}), window);

        Tpoints inner = InnerBevelPoints(in);
        // The top quad of the unturned inner ring, with o = 1 and d = 2.
        Tpoints expected{{1, 1}, {192, 1}, {190, 3}, {3, 3}};
        TurnAndCentre(in, expected);
        QCOMPARE((Tpoints{inner[0], inner[1], inner[2], inner[3]}), expected);
    }
}

// No application object is needed, as the tests create no widget.
QTEST_APPLESS_MAIN(TestLayoutTurn)
#include "tst_layoutturn.moc"
