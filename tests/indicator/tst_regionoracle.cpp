// The oracle's regions, and the display's window shape made by its own scan,
// must cover exactly the pixels of the rule: a pixel (x, y) is inside when an
// odd number of polygon edges cross its row at or left of x, counting an
// edge on rows ymin <= y < ymax (right and bottom edges excluded). The
// reference below evaluates that rule with exact integers.
#include "polygonscan.h"
#include "regionoracle.h"
#include "windowshape.h"

#include <QTest>
#include <QWidget>

#include <cstdint>

namespace {

// Counts the edges crossing row y at or left of x without any division, so no rounding enters the
// answer. An empty polygon runs no loop and comes out as outside.
bool ReferenceInside(const QPolygon &polygon, int x, int y)
{
    int crossings = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        QPoint a = polygon[i];
        // The modulo joins the last vertex to the first. A two-point polygon therefore gets the
        // same edge twice, and the two crossings cancel on each row.
        QPoint b = polygon[(i + 1) % polygon.size()];
        if (a.y() == b.y())
            continue;
        // With the upper end in a, dy below is positive, so multiplying both sides of the
        // comparison by it keeps the direction of the inequality.
        if (a.y() > b.y())
            std::swap(a, b);
        // Leaving out the lower end means that a vertex where the outline carries on downwards is
        // counted for one of its two edges, not for both; counting it twice would flip the parity.
        if (y < a.y() || y >= b.y())
            continue;
        // Exact for any 32-bit coordinates: the products need more than 64 bits.
        using Wide = __int128;
        // The braces widen before the subtraction. In 32-bit arithmetic the height of an edge from
        // -2^30 to 2^30 would already overflow.
        const Wide dy = Wide{b.y()} - a.y();
        // This is the edge's x on row y, multiplied by dy. For the edge (10,0)-(0,10) on row 3 it
        // gives 100 - 30 = 70: pixel 7 has 70 <= 70 and counts the crossing, pixel 6 has 60 and
        // does not, so 6 is the last pixel inside the triangle.
        const Wide crossingTimesDy = Wide{a.x()} * dy + (Wide{y} - a.y()) * (Wide{b.x()} - a.x());
        if (crossingTimesDy <= Wide{x} * dy)
            ++crossings;
    }
    return crossings % 2 == 1;
}

// Every pixel of the window must agree with the reference.
void CompareWithReference(const QRegion &region, const QList<QPolygon> &polygons, const QRect &window)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. An empty window compares nothing.
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            int covering = 0;
            for (const QPolygon &polygon : polygons)
                covering += ReferenceInside(polygon, x, y) ? 1 : 0;
            // Odd coverage by whole polygons is the same as an odd number of crossings over all
            // their edges together, so one helper serves both single polygons and lists.
            const bool expected = covering % 2 == 1;
            // QFAIL returns from this helper only. The calling test goes on to its next statement,
            // so a test with several windows can report more than one failure.
            if (region.contains(QPoint(x, y)) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): region %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(region.contains(QPoint(x, y)))
                                     .arg(expected)));
        }
    }
}

// The distance from -kBig to kBig is 2^31, one more than a 32-bit int can hold, although both ends
// fit.
constexpr int kBig = 1 << 30;

} // namespace

// A slot with a partner ending in _data runs once for each row that the partner adds, and fetches
// the columns by name.
class TestRegions : public QObject
{
    Q_OBJECT
private slots:
    void rectangleExcludesRightAndBottomEdges();
    void polygonCoverage_data();
    void polygonCoverage();
    void polyPolygonIsAlternateAcrossPolygons_data();
    void polyPolygonIsAlternateAcrossPolygons();
    void sameTwiceIsEmpty();
    void hugePolygonsAreCutNotScanned_data();
    void hugePolygonsAreCutNotScanned();
    void rectRegionNormalises_data();
    void rectRegionNormalises();
    void windowShapeIsTheOracleRegion_data();
    void windowShapeIsTheOracleRegion();
    void windowRegionBecomesMask();
    void emptyWindowRegionHidesEverything();
};

void TestRegions::rectangleExcludesRightAndBottomEdges()
{
    const QRegion region = Oracle::CreatePolygonRgn(QPolygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
    QCOMPARE(region, QRegion(0, 0, 4, 3));
}

void TestRegions::polygonCoverage_data()
{
    QTest::addColumn<QPolygon>("polygon");
    QTest::addColumn<QRect>("window");
    QTest::newRow("triangle") << QPolygon({{0, 0}, {10, 0}, {0, 10}}) << QRect(-2, -2, 14, 14);
    QTest::newRow("slanted quad") << QPolygon({{1, 2}, {17, 5}, {13, 19}, {-3, 11}}) << QRect(-5, 0, 25, 22);
    // Row 3 is crossed at 0, 3, 9 and 12, so pixels 0 to 2 and 9 to 11 are inside and the middle
    // is out.
    QTest::newRow("bow-tie crosses itself")
        << QPolygon({{0, 0}, {12, 12}, {12, 0}, {0, 12}}) << QRect(-1, -1, 15, 15);
    // Row 10 is crossed at 4, about 6.8, about 13.2 and 16. Pixels 4 to 6 and 14 to 15 are inside;
    // the centre, 7 to 13, has two crossings to its left and stays out.
    QTest::newRow("pentagram leaves its centre out")
        << QPolygon({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}) << QRect(-1, -1, 23, 22);
    // Left of zero, rounding down and rounding towards zero differ. Row -1 is entered at about
    // -7.7, so its first pixel is -7.
    QTest::newRow("negative coordinates")
        << QPolygon({{-9, 0}, {0, -7}, {9, 0}, {0, 7}}) << QRect(-11, -9, 23, 19);
    QTest::newRow("window outline at 45 degrees")
        << QPolygon({{0, 135}, {136, -1}, {182, 44}, {46, 181}}) << QRect(-1, -2, 185, 185);
    QTest::newRow("degenerate line") << QPolygon({{0, 0}, {10, 10}}) << QRect(-1, -1, 12, 12);
}

void TestRegions::polygonCoverage()
{
    QFETCH(QPolygon, polygon);
    QFETCH(QRect, window);
    CompareWithReference(Oracle::CreatePolygonRgn(polygon), {polygon}, window);
}

void TestRegions::polyPolygonIsAlternateAcrossPolygons_data()
{
    QTest::addColumn<QList<QPolygon>>("polygons");
    const QPolygon square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const QPolygon shifted = square.translated(5, 5);
    const QPolygon inner({{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    QTest::newRow("overlap cancels") << QList<QPolygon>{square, shifted};
    QTest::newRow("nested makes a ring") << QList<QPolygon>{square, inner};
    QTest::newRow("same twice is empty") << QList<QPolygon>{square, square};
    // Pixel (6,6) lies in all three polygons and is inside, while (8,8) lies in two and is
    // outside.
    QTest::newRow("three overlaps") << QList<QPolygon>{square, shifted, inner};
    // A single point makes one edge from itself to itself, which is skipped as horizontal, so only
    // the square contributes.
    QTest::newRow("empty and short polygons") << QList<QPolygon>{QPolygon(), QPolygon({{1, 1}}), square};
}

void TestRegions::polyPolygonIsAlternateAcrossPolygons()
{
    QFETCH(QList<QPolygon>, polygons);
    CompareWithReference(Oracle::CreatePolyPolygonRgn(polygons), polygons, QRect(-2, -2, 20, 20));
}

void TestRegions::sameTwiceIsEmpty()
{
    const QPolygon square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The row of the same name above looks at a window of pixels; this asks that the region hold
    // nothing anywhere.
    QVERIFY(Oracle::CreatePolyPolygonRgn({square, square}).isEmpty());
}

// Coordinates of absurd property values reach the 32-bit limits; the
// region must still come back at once and be right where widgets live.
void TestRegions::hugePolygonsAreCutNotScanned_data()
{
    QTest::addColumn<QPolygon>("polygon");
    QTest::newRow("diamond of 2^30") << QPolygon({{0, -kBig}, {kBig, 0}, {0, kBig}, {-kBig, 0}});
    QTest::newRow("full 32-bit square") << QPolygon(
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}});
    // The long sides are x - y = 2 and x - y = -2, so row 0 holds just pixels -2 to 1. An error in
    // the slope after cutting would show at once in such a narrow band.
    QTest::newRow("diagonal band across the range") << QPolygon({{INT32_MIN + 2, INT32_MIN},
                                                                 {INT32_MAX, INT32_MAX - 2},
                                                                 {INT32_MAX - 2, INT32_MAX},
                                                                 {INT32_MIN, INT32_MIN + 2}});
    QTest::newRow("tall slanted quad") << QPolygon({{0, 0}, {3001, 5000}, {-2999, 9999}, {7, -3000}});
    // Over 2^31 rows the sides move only 25 pixels. Near row 0 they cross at about 12.5 and 17.5,
    // leaving pixels 13 to 17 inside.
    QTest::newRow("taller than Qt scans") << QPolygon({{0, -kBig}, {5, -kBig}, {30, kBig}, {25, kBig}});
}

void TestRegions::hugePolygonsAreCutNotScanned()
{
    QFETCH(QPolygon, polygon);
    const QRegion region = Oracle::CreatePolygonRgn(polygon);
    CompareWithReference(region, {polygon}, QRect(-20, -20, 40, 40));
    // This window ends at pixel 32766, just below 2^15. The diagonal band passes through it, while
    // the two tall polygons stay clear of it.
    CompareWithReference(region, {polygon}, QRect(32747, 32747, 20, 20));
    CompareWithReference(region, {polygon}, QRect(-5, 2490, 40, 20));
}

void TestRegions::rectRegionNormalises_data()
{
    QTest::addColumn<QRect>("given"); // left, top, right, bottom as x, y, w, h
    QTest::addColumn<QRegion>("expected");
    QTest::newRow("plain") << QRect(1, 2, 5, 7) << QRegion(1, 2, 4, 5);
    QTest::newRow("reversed") << QRect(5, 7, 1, 2) << QRegion(1, 2, 4, 5);
    QTest::newRow("empty") << QRect(0, 0, 0, 0) << QRegion();
}

void TestRegions::rectRegionNormalises()
{
    QFETCH(QRect, given);
    QFETCH(QRegion, expected);
    // width() and height() hand back the third and fourth numbers of the row unchanged, here
    // meaning right and bottom: 1, 2, 5, 7 gives a region 5 - 1 = 4 wide and 7 - 2 = 5 high.
    QCOMPARE(Oracle::CreateRectRgn(given.x(), given.y(), given.width(), given.height()), expected);
}

void TestRegions::windowShapeIsTheOracleRegion_data()
{
    QTest::addColumn<QPolygon>("polygon");
    QTest::addColumn<QSize>("frame");
    const QSize timer(193, 65);
    QTest::newRow("upright") << QPolygon({{0, 0}, {193, 0}, {193, 65}, {0, 65}}) << timer;
    QTest::newRow("turned 30 degrees") << QPolygon({{17, 0}, {184, 97}, {151, 153}, {-16, 56}}) << QSize(168, 153);
    QTest::newRow("diamond") << QPolygon({{0, 20}, {25, 0}, {50, 20}, {25, 40}}) << QSize(50, 40);
    // The sides pass clear of the frame's corners as well, so the shape is the whole 50 x 40
    // frame.
    QTest::newRow("beyond the frame on every side")
        << QPolygon({{-40, 10}, {30, -50}, {90, 20}, {20, 80}}) << QSize(50, 40);
    QTest::newRow("taller than Qt's regions")
        << QPolygon({{0, 0}, {1500, 0}, {3000, 3000}, {1500, 3000}}) << QSize(3000, 3000);
    QTest::newRow("far points") << QPolygon({{-kBig, -kBig}, {kBig, -kBig + 7}, {kBig - 3, kBig}, {-kBig, kBig - 11}})
                                << QSize(61, 47);
    // The polygon starts at x = 60, past the frame's width of 50, so both regions must be empty.
    QTest::newRow("nothing in the frame") << QPolygon({{60, 0}, {80, 0}, {80, 10}, {60, 10}}) << QSize(50, 40);
    QTest::newRow("no frame") << QPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}) << QSize(0, 0);
}

void TestRegions::windowShapeIsTheOracleRegion()
{
    QFETCH(QPolygon, polygon);
    QFETCH(QSize, frame);
    DUvada::Tpoints points;
    for (const QPoint &p : polygon)
        points.push_back({p.x(), p.y()});
    const QRect whole(QPoint(0, 0), frame);
    const QRegion shape = DUvada::RegionOfPolygon(points, frame);
    // The oracle is given the frame as its limit, because the display's shape is cut to the frame
    // too; without it the rows reaching outside would differ.
    QCOMPARE(shape, Oracle::CreatePolygonRgn(polygon, whole));
    // The reference walks all edges for each pixel, so large frames are left to the comparison
    // above: 168 x 153 is 25704 pixels and is checked, 3000 x 3000 is not.
    if (frame.width() * frame.height() <= 200 * 200)
        CompareWithReference(shape, {polygon}, whole);
}

void TestRegions::windowRegionBecomesMask()
{
    QWidget widget;
    widget.resize(50, 40);
    const QRegion region = Oracle::CreatePolygonRgn(QPolygon({{0, 20}, {25, 0}, {50, 20}, {25, 40}}));
    DUvada::SetWindowShape(&widget, region);
    QCOMPARE(widget.mask(), region);
}

void TestRegions::emptyWindowRegionHidesEverything()
{
    QWidget widget;
    widget.resize(50, 40);
    DUvada::SetWindowShape(&widget, QRegion());
    // Qt takes an empty mask as no mask at all, which would show the whole widget. Hiding it needs
    // a mask that has some area, but none within the widget's own rectangle.
    QVERIFY(!widget.mask().isEmpty());
    QVERIFY(!widget.mask().intersects(widget.rect()));
}

// The last two tests create widgets, which need the application object that this main sets up.
QTEST_MAIN(TestRegions)
#include "tst_regionoracle.moc"
