// Segment, colon dot, decimal point and matrix dot shapes.

#include "shapes.h"
#include "tst_geometryhelpers.h"

#include <QtTest>

using namespace DUvada;

namespace {

// The cells of the timer window's display are 35 x 51.
constexpr TRect kCell{0, 0, 35, 51};

// The width effect is off unless a row asks for it, so rows that leave it out test the plain
// thickness of the style.
ShapeStyle Style(TIAIndicatorKind kind, TIAIndicatorStyle style, bool widthEffect = false)
{
    return ShapeStyle{kind, style, widthEffect};
}

// Segments come as fixed arrays of six points and matrix dots as arrays of four; both become the
// list type that the expected columns hold.
Tpoints ToList(const std::array<TPoint, 6> &points)
{
    return Tpoints(points.begin(), points.end());
}

Tpoints ToList(const std::array<TPoint, 4> &points)
{
    return Tpoints(points.begin(), points.end());
}

} // namespace

// These must stand at global scope and before the class's functions, since addColumn and QFETCH
// need the types known to Qt's meta-type system.
Q_DECLARE_METATYPE(DUvada::ShapeStyle)
Q_DECLARE_METATYPE(DUvada::TRect)

class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    void segment_data();
    void segment();
    void matrixDot_data();
    void matrixDot();
    void onlyTheCellSizeMatters();
    void polygonListIsSetToTheShape();
};

// The expected lists fix the order of the points as well as their places: the same outline started
// from another corner would fail.
void TestShapes::segment_data()
{
    QTest::addColumn<ShapeStyle>("shape");
    QTest::addColumn<TRect>("cell");
    QTest::addColumn<int>("index");
    QTest::addColumn<Tpoints>("expected");

    const ShapeStyle normal7 = Style(ik7segment, isNormal);
    const ShapeStyle normal9 = Style(ik9segment, isNormal);
    // isNormal, no width effect: t = 35/6. Truncation, not rounding: the first
    // Y of segment 1 is T(47.54) - 1 = 46 and the third X of segment 3 is
    // T(25.52) - 1 = 24, where rounding would give 47 and 25.
    QTest::newRow("1 lower-left") << normal7 << kCell << 1
                                  << Tpoints{{4, 46}, {1, 40}, {3, 28}, {6, 25}, {9, 28}, {7, 40}};
    // The lower tip (6,24) is one row above segment 1's upper tip (6,25), so the two segments do
    // not share a point.
    QTest::newRow("2 upper-left") << normal7 << kCell << 2
                                  << Tpoints{{6, 24}, {3, 21}, {5, 9}, {8, 3}, {11, 9}, {9, 21}};
    QTest::newRow("3 top") << normal7 << kCell << 3
                           << Tpoints{{9, 3}, {12, 3}, {24, 3}, {27, 3}, {24, 9}, {12, 9}};
    QTest::newRow("4 upper-right") << normal7 << kCell << 4
                                   << Tpoints{{28, 3}, {31, 9}, {29, 21}, {26, 24}, {23, 21}, {25, 9}};
    QTest::newRow("5 lower-right") << normal7 << kCell << 5
                                   << Tpoints{{26, 25}, {29, 28}, {26, 40}, {24, 46}, {21, 40}, {23, 28}};
    QTest::newRow("6 bottom") << normal7 << kCell << 6
                              << Tpoints{{5, 47}, {8, 41}, {20, 41}, {23, 47}, {20, 47}, {8, 47}};
    QTest::newRow("7 middle") << normal7 << kCell << 7
                              << Tpoints{{7, 25}, {10, 22}, {22, 22}, {25, 25}, {22, 28}, {10, 28}};
    const Tpoints decimalPoint{{26, 44}, {27, 41}, {31, 41}, {32, 44}, {31, 47}, {27, 47}};
    // The decimal point takes the index after the last segment or dot: 8 with seven segments, but
    // 10 with nine, where 8 and 9 are the colon dots. Its shape is the same in both.
    QTest::newRow("8 decimal point, 7-segment") << normal7 << kCell << 8 << decimalPoint;
    QTest::newRow("10 decimal point, 9-segment") << normal9 << kCell << 10 << decimalPoint;
    QTest::newRow("8 upper colon dot")
        << normal9 << kCell << 8 << Tpoints{{15, 19}, {13, 15}, {15, 12}, {19, 12}, {21, 15}, {19, 19}};
    // The lower dot spans x 11 to 19 and the upper one 13 to 21. The shift of 2 follows the slant
    // of the digit, as between segments 1 and 2.
    QTest::newRow("9 lower colon dot")
        << normal9 << kCell << 9 << Tpoints{{13, 38}, {11, 35}, {13, 31}, {17, 31}, {19, 35}, {17, 38}};

    // Thickness by style and width effect; the effect takes the next thicker divisor.
    const Tpoints seven{{4, 47}, {0, 40}, {3, 29}, {6, 25}, {10, 29}, {7, 40}}; // t = 7
    // The width effect on isNormal and plain isThick both come to 35/5 = 7, so the two rows share
    // one list.
    QTest::newRow("isNormal with width effect") << Style(ik7segment, isNormal, true) << kCell << 1 << seven;
    QTest::newRow("isThick") << Style(ik7segment, isThick) << kCell << 1 << seven;
    QTest::newRow("isThin") << Style(ik7segment, isThin) << kCell << 1
                            << Tpoints{{4, 45}, {2, 41}, {4, 27}, {6, 25}, {8, 27}, {6, 41}};
    // The effect lifts isThin to the thickness of plain isNormal, so these are the points of the
    // first row.
    QTest::newRow("isThin with width effect")
        << Style(ik7segment, isThin, true) << kCell << 1
        << Tpoints{{4, 46}, {1, 40}, {3, 28}, {6, 25}, {9, 28}, {7, 40}};
    QTest::newRow("isThick with width effect")
        << Style(ik7segment, isThick, true) << kCell << 1
        << Tpoints{{4, 47}, {0, 39}, {2, 29}, {6, 25}, {10, 29}, {8, 39}};
    // The cast makes a value that no enumerator has. It must fall back to isNormal's points and
    // not leave the thickness unset.
    QTest::newRow("style outside the enumeration draws as isNormal")
        << Style(ik7segment, static_cast<TIAIndicatorStyle>(200)) << kCell << 1
        << Tpoints{{4, 46}, {1, 40}, {3, 28}, {6, 25}, {9, 28}, {7, 40}};

    // Floors: min(W, H)/k below the floor takes the floor.
    QTest::newRow("16x16 isNormal floor 3")
        << normal7 << TRect{0, 0, 16, 16} << 3 << Tpoints{{5, 0}, {6, 0}, {10, 0}, {12, 0}, {10, 3}, {6, 3}};
    // At this size the straight sides shrink to nothing: neighbouring points coincide, yet the
    // list keeps its six entries.
    QTest::newRow("8x8 isThin floor 2") << Style(ik7segment, isThin) << TRect{0, 0, 8, 8} << 4
                                        << Tpoints{{6, 0}, {7, 2}, {7, 2}, {6, 3}, {5, 2}, {5, 2}};
    // Four pixels of thickness are too much for half of an 8-pixel cell. The upper tip rises to y
    // = -1, above the cell, and the second point (8,3) falls below the third (8,1); the points are
    // expected as computed, not clamped to the cell.
    QTest::newRow("8x8 isThick floor 4") << Style(ik7segment, isThick) << TRect{0, 0, 8, 8} << 4
                                         << Tpoints{{6, -1}, {8, 3}, {8, 1}, {6, 3}, {4, 1}, {4, 3}};

    // Doubles, not extended: x(11) + 6q is exactly 30 here, 29.999... in extended.
    QTest::newRow("32x51 decimal point in doubles")
        << normal7 << TRect{0, 0, 32, 51} << 8
        << Tpoints{{24, 44}, {25, 41}, {28, 41}, {30, 44}, {28, 47}, {25, 47}};

    // Six default points and not an empty list, because the result is an array of fixed size even
    // when there is nothing to draw.
    const Tpoints nothing(6);
    QTest::newRow("index 0") << normal9 << kCell << 0 << nothing;
    // Indexes 0 and 11 are the first values outside the range 1 to 10 of ik9segment.
    QTest::newRow("index 11") << normal9 << kCell << 11 << nothing;
    // With seven segments the decimal point at 8 is the last index, so 9 has a shape only in
    // ik9segment.
    QTest::newRow("index 9 outside ik9segment") << normal7 << kCell << 9 << nothing;
    QTest::newRow("index 8 of a matrix cell") << Style(ik5x7matrix, isNormal) << kCell << 8 << nothing;
}

void TestShapes::segment()
{
    QFETCH(ShapeStyle, shape);
    QFETCH(TRect, cell);
    QFETCH(int, index);
    QFETCH(Tpoints, expected);
    QCOMPARE(ToList(SegmentPoints(shape, cell, index)), expected);
}

void TestShapes::matrixDot_data()
{
    QTest::addColumn<ShapeStyle>("shape");
    QTest::addColumn<TRect>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Tpoints>("expected");

    // 35 x 51: side margin 3, pitch 5.8 x 51/7.
    const ShapeStyle normal = Style(ik5x7matrix, isNormal);
    QTest::newRow("isNormal (1,1)") << normal << kCell << 1 << 1 << Tpoints{{3, 0}, {6, 0}, {6, 4}, {3, 4}};
    // Row 7, column 5 starts at x = 3 + 4 * 5.8 = 26.2 and y = 6 * 51/7 = 43.7, truncated to
    // (26,43).
    QTest::newRow("isNormal (7,5)") << normal << kCell << 7 << 5
                                    << Tpoints{{26, 43}, {29, 43}, {29, 47}, {26, 47}};
    // The width effect makes dots smaller: each style takes the next thinner fraction.
    QTest::newRow("isNormal with width effect (1,1)")
        << Style(ik5x7matrix, isNormal, true) << kCell << 1 << 1 << Tpoints{{3, 0}, {5, 0}, {5, 3}, {3, 3}};
    QTest::newRow("isThick (1,1)") << Style(ik5x7matrix, isThick) << kCell << 1 << 1
                                   << Tpoints{{3, 0}, {7, 0}, {7, 6}, {3, 6}};
    // The effect brings isThick down to isNormal's size, 3 x 4 pixels, so the points match the
    // isNormal (7,5) row.
    QTest::newRow("isThick with width effect (7,5)") << Style(ik5x7matrix, isThick, true) << kCell << 7 << 5
                                                     << Tpoints{{26, 43}, {29, 43}, {29, 47}, {26, 47}};
    // Column 3 starts at 3 + 2 * 5.8 = 14.6 and row 4 at 3 * 51/7 = 21.9, both truncated.
    QTest::newRow("isThin (4,3)") << Style(ik5x7matrix, isThin) << kCell << 4 << 3
                                  << Tpoints{{14, 21}, {16, 21}, {16, 24}, {14, 24}};
    QTest::newRow("isThin with width effect (1,1)")
        << Style(ik5x7matrix, isThin, true) << kCell << 1 << 1 << Tpoints{{3, 0}, {4, 0}, {4, 2}, {3, 2}};

    // Floors 1.5, 2.5 and 3.5 give dots of at least 1, 2 and 3 pixels.
    const TRect tiny{0, 0, 5, 5};
    QTest::newRow("5x5 isThin floor")
        << Style(ik5x7matrix, isThin) << tiny << 1 << 1 << Tpoints{{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    QTest::newRow("5x5 isNormal floor")
        << normal << tiny << 1 << 1 << Tpoints{{1, 0}, {3, 0}, {3, 2}, {1, 2}};
    // Row 2 starts 5/7 of a pixel down, which truncates to 0, the same y as row 1. The floor keeps
    // the dot 3 pixels wide although the rows are less than a pixel apart, so dots overlap in so
    // small a cell.
    QTest::newRow("5x5 isThick floor")
        << Style(ik5x7matrix, isThick) << tiny << 2 << 2 << Tpoints{{1, 0}, {4, 0}, {4, 3}, {1, 3}};
}

void TestShapes::matrixDot()
{
    QFETCH(ShapeStyle, shape);
    QFETCH(TRect, cell);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Tpoints, expected);
    QCOMPARE(ToList(MatrixDotPoints(shape, cell, row, column)), expected);
}

// Shapes are relative to the cell's top-left corner.
void TestShapes::onlyTheCellSizeMatters()
{
    // From -1000 to -965 is 35 and from 70 to 121 is 51, the size of kCell. The negative left side
    // would expose truncation done after adding the cell's position, since that rounds the other
    // way below zero.
    const TRect moved{-1000, 70, -965, 121};
    for (const ShapeStyle shape : {Style(ik9segment, isThin), Style(ik9segment, isThick, true)}) {
        // Both styles are ik9segment, so indexes 1 to 10 take in the seven segments, both colon
        // dots and the decimal point.
        for (int index = 1; index <= 10; ++index)
            QCOMPARE(ToList(SegmentPoints(shape, moved, index)), ToList(SegmentPoints(shape, kCell, index)));
        QCOMPARE(ToList(MatrixDotPoints(shape, moved, 3, 4)), ToList(MatrixDotPoints(shape, kCell, 3, 4)));
    }
}

void TestShapes::polygonListIsSetToTheShape()
{
    const ShapeStyle shape = Style(ik7segment, isNormal);
    // Starting with 20 filled points shows that old content is replaced and the list cut to six,
    // not appended to.
    Tpoints points(20, TPoint{99, 99});
    SegmentPolygon(shape, kCell, 3, points);
    QCOMPARE(points, ToList(SegmentPoints(shape, kCell, 3)));
    // The list still holds the six points of the segment here, so this call must also shorten it
    // to the four of a dot.
    MatrixDotPolygon(shape, kCell, 2, 2, points);
    QCOMPARE(points, ToList(MatrixDotPoints(shape, kCell, 2, 2)));
}

// The shapes are plain arithmetic on points and cells, so no application object is created for
// these tests.
QTEST_APPLESS_MAIN(TestShapes)
#include "tst_shapes.moc"
