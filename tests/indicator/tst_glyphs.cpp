// Glyph look-up and the lit and unlit polygons of one cell.

#include "glyphs.h"
#include "tst_geometryhelpers.h"

#include <QtTest>

using namespace DUvada;

namespace {

// The cell both the code under test and Expected() lay out. It starts at the origin, so the points
// hold no offset; cellIsPlacedAtItsCorner covers cells elsewhere.
constexpr TRect kCell{0, 0, 35, 51};

using Indexes = QList<int>;

// Both ends are included: Range(1, 8) gives eight indexes. A last below first gives an empty list.
Indexes Range(int first, int last)
{
    Indexes indexes;
    for (int i = first; i <= last; ++i)
        indexes << i;
    return indexes;
}

// The list a cell should hold: the given polygons, by segment index or by
// matrix dot number (row - 1) * 5 + column, in the given order.
PolygonList Expected(const ShapeStyle &shape, const Indexes &indexes)
{
    PolygonList list;
    // The points are later compared as one flat list, so the order of the indexes counts. The data
    // rows give them in ascending order, the order the built lists must have.
    for (int index : indexes) {
        if (shape.kind == ik5x7matrix) {
            // Turns the dot number back into a row and column, both from 1: dot 8 gives 7 / 5 + 1
            // = row 2 and 7 % 5 + 1 = column 3; dot 35 gives row 7, column 5.
            const auto dot = MatrixDotPoints(shape, kCell, (index - 1) / 5 + 1, (index - 1) % 5 + 1);
            list.points.insert(list.points.end(), dot.begin(), dot.end());
            list.counts.push_back(4);
        } else {
            const auto segment = SegmentPoints(shape, kCell, index);
            list.points.insert(list.points.end(), segment.begin(), segment.end());
            // Six points for each segment, the point and the colon's dots included, against four
            // for a matrix dot.
            list.counts.push_back(6);
        }
        ++list.polygonCount;
    }
    return list;
}

} // namespace

// Checks BuildCellPolygons by comparing its two lists with ones put together from SegmentPoints
// and MatrixDotPoints. Those helpers are taken as given here: the tests show which shapes are
// chosen, their order and their place, not whether a shape's own corners are right.
class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void cell_data();
    void cell();
    void cellIsPlacedAtItsCorner();
    void listsAreEmptiedFirst();
    void kindOutsideTheEnumerationGivesNothing();
};

// In each row lit and unlit together name every shape of the kind exactly once: 1 to 8 for seven
// segments, 1 to 10 for nine, 1 to 35 for the matrix. A new row must keep this, since a shape left
// out of both would make the comparison fail.
void TestGlyphs::cell_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<Indexes>("lit");
    QTest::addColumn<Indexes>("unlit");

    QTest::newRow("7: 8 with dot") << int(ik7segment) << int('8') << true << Range(1, 8) << Indexes{};
    // Index 8 is the point. Without the dot flag it isn't dropped but moves to the unlit list.
    QTest::newRow("7: 8") << int(ik7segment) << int('8') << false << Range(1, 7) << Indexes{8};
    QTest::newRow("7: 1") << int(ik7segment) << int('1') << false << Indexes{4, 5}
                          << Indexes{1, 2, 3, 6, 7, 8};
    QTest::newRow("7: A") << int(ik7segment) << int('A') << false << Indexes{1, 2, 3, 4, 5, 7}
                          << Indexes{6, 8};
    QTest::newRow("7: b") << int(ik7segment) << int('b') << false << Indexes{1, 2, 5, 6, 7}
                          << Indexes{3, 4, 8};
    QTest::newRow("7: C") << int(ik7segment) << int('C') << false << Indexes{1, 2, 3, 6}
                          << Indexes{4, 5, 7, 8};
    QTest::newRow("7: c") << int(ik7segment) << int('c') << false << Indexes{1, 6, 7}
                          << Indexes{2, 3, 4, 5, 8};
    QTest::newRow("7: a is blank") << int(ik7segment) << int('a') << false << Indexes{} << Range(1, 8);
    QTest::newRow("7: B is blank") << int(ik7segment) << int('B') << false << Indexes{} << Range(1, 8);
    QTest::newRow("7: colon is blank") << int(ik7segment) << int(':') << false << Indexes{} << Range(1, 8);
    // The character itself lights the point, with no dot flag set.
    QTest::newRow("7: point alone") << int(ik7segment) << int('.') << false << Indexes{8} << Range(1, 7);
    // Character and flag both ask for the point, yet it must be listed only once.
    QTest::newRow("7: comma with dot flag")
        << int(ik7segment) << int(',') << true << Indexes{8} << Range(1, 7);
    // Bytes above 0x7F have no entry; they must not index the tables with a sign.
    QTest::newRow("7: 0x80") << int(ik7segment) << 0x80 << false << Indexes{} << Range(1, 8);
    // The dot flag works apart from the glyph look-up, so a byte without an entry still lights the
    // point.
    QTest::newRow("7: 0xFF with dot") << int(ik7segment) << 0xFF << true << Indexes{8} << Range(1, 7);
    QTest::newRow("7: 0x00") << int(ik7segment) << 0x00 << false << Indexes{} << Range(1, 8);

    // With nine segments the colon takes 8 and 9 and the point moves to 10, so the point's index
    // depends on the kind.
    QTest::newRow("9: colon") << int(ik9segment) << int(':') << false << Indexes{8, 9}
                              << Indexes{1, 2, 3, 4, 5, 6, 7, 10};
    QTest::newRow("9: space") << int(ik9segment) << int(' ') << false << Indexes{} << Range(1, 10);
    QTest::newRow("9: space with dot") << int(ik9segment) << int(' ') << true << Indexes{10} << Range(1, 9);
    QTest::newRow("9: 4 with dot") << int(ik9segment) << int('4') << true << Indexes{2, 4, 5, 7, 10}
                                   << Indexes{1, 3, 6, 8, 9};
    QTest::newRow("9: point alone") << int(ik9segment) << int('.') << false << Indexes{10} << Range(1, 9);

    // Five dots to a row: 2, 3, 4 are the top bar, 8 to 28 in steps of five the middle column, and
    // 32, 33, 34 the bottom bar.
    QTest::newRow("matrix: I") << int(ik5x7matrix) << int('I') << false
                               << Indexes{2, 3, 4, 8, 13, 18, 23, 28, 32, 33, 34}
                               << Indexes{1,  5,  6,  7,  9,  10, 11, 12, 14, 15, 16, 17,
                                          19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31, 35};
    QTest::newRow("matrix: ! is the first entry")
        << int(ik5x7matrix) << int('!') << false << Indexes{3, 4, 8, 9, 13, 14, 18, 19, 28, 29, 33, 34}
        << Indexes{1, 2, 5, 6, 7, 10, 11, 12, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 35};
    QTest::newRow("matrix: ~ is the last entry")
        << int(ik5x7matrix) << int('~') << false << Indexes{2, 4, 6, 8}
        << (Indexes{1, 3, 5, 7} + Range(9, 35));
    // The dot flag means nothing to a matrix, and '.' is an ordinary glyph there.
    QTest::newRow("matrix: point with dot flag")
        << int(ik5x7matrix) << int('.') << true << Indexes{28, 29, 33, 34}
        << (Range(1, 27) + Indexes{30, 31, 32, 35});
    // This code lies between the first and last entries, '!' and '~', yet lights nothing, so a
    // blank result doesn't only come from codes outside the table.
    QTest::newRow("matrix: grave accent") << int(ik5x7matrix) << 0x60 << false << Indexes{} << Range(1, 35);
    QTest::newRow("matrix: space with dot flag")
        << int(ik5x7matrix) << int(' ') << true << Indexes{} << Range(1, 35);
    QTest::newRow("matrix: 0x80") << int(ik5x7matrix) << 0x80 << false << Indexes{} << Range(1, 35);
    QTest::newRow("matrix: 0xFF") << int(ik5x7matrix) << 0xFF << false << Indexes{} << Range(1, 35);
}

void TestGlyphs::cell()
{
    QFETCH(int, kind);
    QFETCH(int, glyph);
    QFETCH(bool, dot);
    QFETCH(Indexes, lit);
    QFETCH(Indexes, unlit);
    const ShapeStyle shape{static_cast<TIAIndicatorKind>(kind), isNormal, false};

    PolygonList litList;
    PolygonList unlitList;
    // The glyph column is an int, so 0x80 and 0xFF arrive here as positive values and the cast
    // keeps them as they are.
    BuildCellPolygons(shape, kCell, static_cast<unsigned char>(glyph), dot, litList, unlitList);

    const PolygonList expectedLit = Expected(shape, lit);
    const PolygonList expectedUnlit = Expected(shape, unlit);
    // The counts are compared before the points, so a wrong number of shapes is reported as such
    // and not as a long list of differing points.
    QCOMPARE(litList.counts, expectedLit.counts);
    QCOMPARE(litList.points, expectedLit.points);
    QCOMPARE(litList.polygonCount, expectedLit.polygonCount);
    QCOMPARE(unlitList.counts, expectedUnlit.counts);
    QCOMPARE(unlitList.points, expectedUnlit.points);
    QCOMPARE(unlitList.polygonCount, expectedUnlit.polygonCount);
}

// Builds the same glyph in two cells of equal size, 35 by 51, and shifts the first result by the
// second cell's corner, (35, 7). The lists match only if the corner moves the points and changes
// nothing else about them.
void TestGlyphs::cellIsPlacedAtItsCorner()
{
    const ShapeStyle shape{ik9segment, isNormal, false};
    PolygonList lit1, unlit1, lit2, unlit2;
    BuildCellPolygons(shape, TRect{0, 0, 35, 51}, '8', true, lit1, unlit1);
    BuildCellPolygons(shape, TRect{35, 7, 70, 58}, '8', true, lit2, unlit2);
    for (TPoint &p : lit1.points)
        p = TPoint{p.X + 35, p.Y + 7};
    for (TPoint &p : unlit1.points)
        p = TPoint{p.X + 35, p.Y + 7};
    QCOMPARE(lit2.points, lit1.points);
    QCOMPARE(unlit2.points, unlit1.points);
}

void TestGlyphs::listsAreEmptiedFirst()
{
    const ShapeStyle shape{ik7segment, isNormal, false};
    // Both lists start with leftovers, and the unlit one's polygonCount of 40 doesn't even fit its
    // single count, so the builder can't rely on the old contents agreeing.
    PolygonList lit{{{1, 1}, {2, 2}}, {2}, 1};
    PolygonList unlit{{{3, 3}}, {1}, 40};
    BuildCellPolygons(shape, kCell, '1', false, lit, unlit);
    QCOMPARE(lit.counts, (Tintegers{6, 6}));
    QCOMPARE(lit.polygonCount, 2);
    // '1' lights two of the eight shapes; the other six have six points each, 36 in all. Any
    // leftover point would raise the number.
    QCOMPARE(unlit.points.size(), std::size_t(36));
    QCOMPARE(unlit.polygonCount, 6);
}

void TestGlyphs::kindOutsideTheEnumerationGivesNothing()
{
    const ShapeStyle shape{static_cast<TIAIndicatorKind>(3), isNormal, false};
    // Only the lit list starts filled: an unknown kind must still empty it, not return early and
    // leave the old polygon to be drawn.
    PolygonList lit{{{1, 1}}, {1}, 1};
    PolygonList unlit;
    BuildCellPolygons(shape, kCell, '8', true, lit, unlit);
    QVERIFY(lit.points.empty() && lit.counts.empty() && lit.polygonCount == 0);
    QVERIFY(unlit.points.empty() && unlit.counts.empty() && unlit.polygonCount == 0);
}

// These tests run without an application object, so the code they call must not come to need one.
QTEST_APPLESS_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
