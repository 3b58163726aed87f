// Frame layout: margin, cell size, text into cells and cells into polygon
// lists at the angle 0.

#include "glyphs.h"
#include "layout.h"
#include "polygons.h"
#include "tst_geometryhelpers.h"
#include "tst_layouthelpers.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <tuple>

using namespace DUvada;

namespace {

// Cells written as in a table: the glyph ('_' for a space, \xNN above 0x7E),
// '+' when the decimal point is folded in, cells separated by '/'.
QString CellsText(const std::vector<Cell> &cells)
{
    QStringList parts;
    for (const Cell &cell : cells) {
        QString part;
        if (cell.glyph == ' ')
            part = "_";
        else if (cell.glyph > 0x20 && cell.glyph < 0x7F)
            part = QChar(cell.glyph);
        else
            part = QStringLiteral("\\x%1").arg(cell.glyph, 2, 16, QChar('0'));
        parts << part + (cell.dot ? "+" : "");
    }
    return parts.join('/');
}

// What the lists must hold at the angle 0 with the widget as large as the
// indicator: every cell built straight on its final place, cell after cell.
void ExpectedAtAngleZero(const LayoutInput &in, TPoint firstCell, CellSize size, PolygonList &lit,
                         PolygonList &unlit)
{
    PolygonList cellLit, cellUnlit;
    const std::vector<Cell> cells = CellsOfText(in.Indicatorstring, in.shape.kind, in.SignNumber);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::int32_t left = firstCell.X + std::int32_t(k) * size.width;
        const TRect rect{left, firstCell.Y, left + size.width, firstCell.Y + size.height};
        BuildCellPolygons(in.shape, rect, cells[k].glyph, cells[k].dot, cellLit, cellUnlit);
        MergePolygons(lit, cellLit);
        MergePolygons(unlit, cellUnlit);
    }
}

// A list's polygons as the alternate rule sees them: two equal polygons
// cancel out, so only those that occur an odd number of times remain, sorted.
std::vector<Tpoints> OddPolygons(const PolygonList &list)
{
    std::vector<Tpoints> polygons;
    std::size_t next = 0;
    for (std::int32_t i = 0; i < list.polygonCount; ++i) {
        const auto count = std::size_t(list.counts[std::size_t(i)]);
        polygons.emplace_back(list.points.begin() + std::ptrdiff_t(next),
                              list.points.begin() + std::ptrdiff_t(next + count));
        next += count;
    }
    const auto less = [](const Tpoints &a, const Tpoints &b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](TPoint p, TPoint q) {
            return std::tie(p.X, p.Y) < std::tie(q.X, q.Y);
        });
    };
    std::sort(polygons.begin(), polygons.end(), less);
    std::vector<Tpoints> odd;
    for (std::size_t i = 0; i < polygons.size();) {
        std::size_t j = i;
        while (j < polygons.size() && polygons[j] == polygons[i])
            ++j;
        if ((j - i) % 2 == 1)
            odd.push_back(polygons[i]);
        i = j;
    }
    return odd;
}

// The plain way to a frame's lists: every cell on its own, turned and
// centred, its polygons appended as they come.
void PlainLayoutFrame(const LayoutInput &in, PolygonList &lit, PolygonList &unlit)
{
    lit = PolygonList();
    unlit = PolygonList();
    const CellSize size = CellSizeOf(in);
    const std::int32_t margin = Margin(in);
    const std::vector<Cell> cells = CellsOfText(in.Indicatorstring, in.shape.kind, in.SignNumber);
    PolygonList cellLit, cellUnlit;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::int64_t left = std::int64_t(k) * size.width;
        const TRect rect{Wrap32(left), 0, Wrap32(left + size.width), size.height};
        BuildCellPolygons(in.shape, rect, cells[k].glyph, cells[k].dot, cellLit, cellUnlit);
        for (PolygonList *list : {&cellLit, &cellUnlit}) {
            OffsetPoints(list->points, margin, margin);
            TurnAndCentre(in, list->points);
        }
        MergePolygons(lit, cellLit);
        MergePolygons(unlit, cellUnlit);
    }
}

bool IsDot(char c)
{
    return c == '.' || c == ',';
}

// A second way to the same cells, for comparison: count the text's cells,
// put blanks (and one more for a leading dot) in front, then scan once with
// at most one character waiting for a dot to fold.
std::vector<Cell> PendingScanCells(const std::string &text, std::size_t signNumber)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (!IsDot(text[i]) && i + 1 < text.size() && IsDot(text[i + 1]))
            ++i;
    }
    count = std::min(count, signNumber);
    const bool leadingDot = !text.empty() && IsDot(text[0]);
    const std::string longer =
        std::string(leadingDot ? 1 : 0, ' ') + std::string(signNumber - count, ' ') + text;

    std::vector<Cell> cells;
    const auto build = [&](char glyph, bool dot) {
        cells.push_back(Cell{static_cast<unsigned char>(glyph), dot});
    };
    bool pending = false;
    char waiting = 0;
    for (std::size_t i = 0; i < longer.size() && cells.size() < signNumber; ++i) {
        const char c = longer[i];
        const bool last = i + 1 == longer.size();
        if (!pending) {
            if (IsDot(c) || last) {
                build(c, false);
            } else {
                pending = true;
                waiting = c;
            }
        } else if (IsDot(c)) {
            build(waiting, true);
            pending = false;
        } else {
            build(waiting, false);
            waiting = c;
            if (last && cells.size() < signNumber) {
                build(c, false);
                pending = false;
            }
        }
    }
    return cells;
}

} // namespace

Q_DECLARE_METATYPE(DUvada::LayoutInput)

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void margin_data();
    void margin();
    void cellSize_data();
    void cellSize();
    void cellsOfText_data();
    void cellsOfText();
    void cellsAgreeWithAPendingScan();
    void cellsBeyondTheBound();
    void layoutAtAngleZero_data();
    void layoutAtAngleZero();
    void hugeSignNumberStaysBounded();
    void stackedCellsCancelInPairs();
};

void TestLayout::margin_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("expected");

    QTest::newRow("both bevels") << 4 << int(bkUP) << int(bkDown) << 7;
    QTest::newRow("outer bkNone") << 4 << int(bkNone) << int(bkDown) << 6;
    QTest::newRow("inner bkNone") << 4 << int(bkUP) << int(bkNone) << 5;
    QTest::newRow("no bevels") << 4 << int(bkNone) << int(bkNone) << 4;
    QTest::newRow("negative gap") << -10 << int(bkDown) << int(bkUP) << -7;
    QTest::newRow("wraps past INT32_MAX") << INT32_MAX << int(bkUP) << int(bkDown) << INT32_MIN + 2;
}

void TestLayout::margin()
{
    QFETCH(int, gap);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, expected);
    LayoutInput in = TimerDisplay();
    in.IndicatorGap = gap;
    in.OuterBevel = static_cast<TIABevelKind>(outer);
    in.InnerBevel = static_cast<TIABevelKind>(inner);
    QCOMPARE(Margin(in), expected);
}

void TestLayout::cellSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("signNumber");
    QTest::addColumn<int>("margin"); // the gap, with both bevels bkNone
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");

    QTest::newRow("timer display") << 193 << 65 << 5 << 7 << 35 << 51;
    QTest::newRow("default control") << 172 << 36 << 10 << 6 << 16 << 24;
    QTest::newRow("one cell") << 100 << 40 << 1 << 3 << 94 << 34;
    QTest::newRow("margin too large for the height") << 193 << 10 << 5 << 7 << 35 << 10;
    QTest::newRow("margin too large for the width") << 12 << 65 << 5 << 7 << 2 << 51;
    QTest::newRow("negative margin") << 193 << 65 << 5 << -20 << 38 << 65;
    QTest::newRow("narrower than the cell count") << 3 << 65 << 5 << 7 << 0 << 51;
    // 2 * margin wraps modulo 2^32 like the widget's integers.
    QTest::newRow("largest margin") << 193 << 65 << 5 << INT32_MAX << 38 << 65;
    QTest::newRow("smallest margin but three") << 193 << 65 << 5 << INT32_MIN + 3 << 37 << 59;
}

void TestLayout::cellSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, signNumber);
    QFETCH(int, margin);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    LayoutInput in;
    in.IndicatorWidth = width;
    in.IndicatorHeight = height;
    in.SignNumber = signNumber;
    in.IndicatorGap = margin;
    in.OuterBevel = in.InnerBevel = bkNone;
    const CellSize size = CellSizeOf(in);
    QCOMPARE(size.width, cellWidth);
    QCOMPARE(size.height, cellHeight);
}

void TestLayout::cellsOfText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("signNumber");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("cells");

    struct Row {
        const char *text;
        const char *cells;
    };
    // The segment kinds fold a '.' or ',' into the cell before it.
    const Row segmentRows[] = {
        {"00:00", "0/0/:/0/0"},
        {"3:00", "_/3/:/0/0"},
        {"12.5", "_/_/1/2+/5"},
        {"12,5", "_/_/1/2+/5"},
        {"5.", "_/_/_/_/5+"},
        {".5", "_/_/_/_+/5"},
        {".", "_/_/_/_/_+"},
        {"1..2", "_/_/1+/./2"},
        {"..", "_/_/_/_+/."},
        {",,,", "_/_/_+/,/,"},
        {"12.34.", "_/1/2+/3/4+"},
        {"", "_/_/_/_/_"},
        {"123456", "1/2/3/4/5"},
        {"123456.", "1/2/3/4/5"},
        {"12345.6", "1/2/3/4/5+"},
        {"1234.56", "1/2/3/4+/5"},
        {".12345", "_+/1/2/3/4"},
        {"1.2.3.4.5.6", "1+/2+/3+/4+/5+"},
        {"\xff.\x80", "_/_/_/\\xff+/\\x80"},
    };
    for (const Row &row : segmentRows) {
        QTest::addRow("7-segment \"%s\"", row.text)
            << int(ik7segment) << 5 << QByteArray(row.text) << row.cells;
        QTest::addRow("9-segment \"%s\"", row.text)
            << int(ik9segment) << 5 << QByteArray(row.text) << row.cells;
    }
    QTest::newRow("NUL byte takes a cell")
        << int(ik7segment) << 5 << QByteArray("1\0.2", 4) << "_/_/1/\\x00+/2";
    QTest::newRow("one cell: 12") << int(ik9segment) << 1 << QByteArray("12") << "1";
    QTest::newRow("one cell: 1.") << int(ik9segment) << 1 << QByteArray("1.") << "1+";
    QTest::newRow("one cell: point") << int(ik9segment) << 1 << QByteArray(".") << "_+";

    // The matrix gives every character a cell of its own and never folds.
    QTest::newRow("matrix 12.5") << int(ik5x7matrix) << 5 << QByteArray("12.5") << "_/1/2/./5";
    QTest::newRow("matrix .5") << int(ik5x7matrix) << 5 << QByteArray(".5") << "_/_/_/./5";
    QTest::newRow("matrix 123456") << int(ik5x7matrix) << 5 << QByteArray("123456") << "1/2/3/4/5";
    QTest::newRow("matrix empty") << int(ik5x7matrix) << 5 << QByteArray() << "_/_/_/_/_";
    QTest::newRow("matrix high bytes") << int(ik5x7matrix) << 3 << QByteArray("\x80\xff") << "_/\\x80/\\xff";

    QTest::newRow("no cells below 1") << int(ik7segment) << 0 << QByteArray("12") << "";
}

void TestLayout::cellsOfText()
{
    QFETCH(int, kind);
    QFETCH(int, signNumber);
    QFETCH(QByteArray, text);
    QFETCH(QString, cells);
    const std::string bytes(text.constData(), std::size_t(text.size()));
    QCOMPARE(CellsText(CellsOfText(bytes, static_cast<TIAIndicatorKind>(kind), signNumber)), cells);
}

// Every text of up to six characters from digits, '.', ',' and ':' in one to
// six cells.
void TestLayout::cellsAgreeWithAPendingScan()
{
    const char alphabet[] = {'1', '.', ',', ':'};
    for (int length = 0; length <= 6; ++length) {
        int texts = 1;
        for (int i = 0; i < length; ++i)
            texts *= 4;
        for (int n = 0; n < texts; ++n) {
            std::string text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 4)
                text += alphabet[rest % 4];
            for (int signNumber = 1; signNumber <= 6; ++signNumber) {
                const auto cells = CellsOfText(text, ik9segment, signNumber);
                if (!(cells == PendingScanCells(text, std::size_t(signNumber))))
                    QFAIL(qPrintable(QString("text \"%1\" in %2 cells: %3")
                                         .arg(QString::fromStdString(text))
                                         .arg(signNumber)
                                         .arg(CellsText(cells))));
            }
        }
    }
}

void TestLayout::cellsBeyondTheBound()
{
    // Up to the bound nothing changes: the text stays right-aligned.
    std::vector<Cell> cells = CellsOfText("12", ik7segment, kMaxLaidOutCells);
    QCOMPARE(cells.size(), std::size_t(kMaxLaidOutCells));
    QVERIFY(cells[kMaxLaidOutCells - 2] == (Cell{'1', false}));
    QVERIFY(cells[kMaxLaidOutCells - 1] == (Cell{'2', false}));

    // Beyond it only the first cells are kept: here all blank.
    for (TIAIndicatorKind kind : {ik7segment, ik5x7matrix}) {
        cells = CellsOfText("12", kind, INT32_MAX);
        QCOMPARE(cells.size(), std::size_t(kMaxLaidOutCells));
        QVERIFY(std::all_of(cells.begin(), cells.end(), [](const Cell &c) { return c == Cell{}; }));
    }

    // A text longer than the cells is read only as far as it is shown.
    cells = CellsOfText(std::string(1 << 20, '7'), ik9segment, 3);
    QCOMPARE(CellsText(cells), QString("7/7/7"));
}

void TestLayout::layoutAtAngleZero_data()
{
    QTest::addColumn<LayoutInput>("in");
    QTest::addColumn<TPoint>("firstCell");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");

    // Cells span x 7-42, 42-77, ... 147-182 and y 7-58.
    QTest::newRow("timer display") << TimerDisplay() << TPoint{7, 7} << 35 << 51;
    QTest::newRow("timer display, 7-segment 12.5") << [] {
        LayoutInput in = TimerDisplay("12.5");
        in.shape.kind = ik7segment;
        return in;
    }() << TPoint{7, 7} << 35 << 51;
    QTest::newRow("default control, matrix") << [] {
        LayoutInput in;
        in.shape.kind = ik5x7matrix;
        in.Indicatorstring = "Tea 3:00";
        return in;
    }() << TPoint{6, 6} << 16 << 24;
    // The fallback only changes the size: the cells still start at the margin.
    QTest::newRow("height 10 below a margin of 7") << [] {
        LayoutInput in = TimerDisplay("8.8");
        in.IndicatorHeight = in.Height = 10;
        return in;
    }() << TPoint{7, 7} << 35 << 10;
    QTest::newRow("negative margin starts outside") << [] {
        LayoutInput in = TimerDisplay("1:2");
        in.IndicatorGap = -20;
        return in;
    }() << TPoint{-17, -17} << 38 << 65;
    QTest::newRow("cells of width 0") << [] {
        LayoutInput in = TimerDisplay("12");
        in.IndicatorWidth = in.Width = 3;
        return in;
    }() << TPoint{7, 7} << 0 << 51;
}

void TestLayout::layoutAtAngleZero()
{
    QFETCH(LayoutInput, in);
    QFETCH(TPoint, firstCell);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);

    PolygonList expectedLit, expectedUnlit;
    ExpectedAtAngleZero(in, firstCell, CellSize{cellWidth, cellHeight}, expectedLit, expectedUnlit);

    // Lists that hold something are refilled from scratch.
    PolygonList lit{{{1, 2}}, {1}, 1};
    PolygonList unlit{{{3, 4}}, {1}, 1};
    LayoutFrame(in, lit, unlit);
    if (cellWidth == 0) {
        // Stacked cells: the same polygons under the alternate rule.
        QCOMPARE(OddPolygons(lit), OddPolygons(expectedLit));
        QCOMPARE(OddPolygons(unlit), OddPolygons(expectedUnlit));
        return;
    }
    QCOMPARE(lit.counts, expectedLit.counts);
    QCOMPARE(lit.points, expectedLit.points);
    QCOMPARE(lit.polygonCount, expectedLit.polygonCount);
    QCOMPARE(unlit.counts, expectedUnlit.counts);
    QCOMPARE(unlit.points, expectedUnlit.points);
    QCOMPARE(unlit.polygonCount, expectedUnlit.polygonCount);
}

void TestLayout::hugeSignNumberStaysBounded()
{
    LayoutInput in = TimerDisplay("8");
    in.shape.kind = ik7segment;
    in.SignNumber = INT32_MAX;
    PolygonList lit, unlit;
    LayoutFrame(in, lit, unlit);
    // Only the first kMaxLaidOutCells cells, all blank (the '8' is far to the
    // right), and all stacked in cells of width 0: an even number of each
    // polygon, which cancel out.
    QCOMPARE(lit.polygonCount, 0);
    QCOMPARE(unlit.polygonCount, 0);
    QVERIFY(unlit.points.empty());

    // One cell more, lit: its polygons remain, once each.
    in.SignNumber = kMaxLaidOutCells - 1;
    in.Indicatorstring = std::string(std::size_t(in.SignNumber), '8');
    LayoutFrame(in, lit, unlit);
    QCOMPARE(lit.polygonCount, 7);
    QCOMPARE(unlit.polygonCount, 1);
}

// Cells laid out once per run of stacked cells give the same lists, under
// the alternate rule, as every cell laid out on its own: random geometries,
// texts and angles, many of them with cells too narrow to be apart.
void TestLayout::stackedCellsCancelInPairs()
{
    std::mt19937 rng(20261216);
    const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    static constexpr char kCharacters[] = "0123456789-: .,ABCDEFHLPU8";
    for (int round = 0; round < 2000; ++round) {
        LayoutInput in;
        in.shape.kind = TIAIndicatorKind(pick(0, 2));
        in.shape.style = TIAIndicatorStyle(pick(0, 2));
        in.shape.widthEffect = pick(0, 1) == 1;
        in.SignNumber = pick(0, 3) == 0 ? pick(1, 400) : pick(1, 12);
        in.IndicatorWidth = in.Width = pick(1, 200);
        in.IndicatorHeight = in.Height = pick(1, 80);
        in.IndicatorGap = pick(-3, 6);
        in.OuterBevelWidth = pick(0, 4);
        in.InnerBevelWidth = pick(0, 4);
        in.IndicatorAngle = pick(0, 2) == 0 ? 0 : pick(-3600, 3600);
        const int length = pick(0, in.SignNumber + 2);
        for (int i = 0; i < length; ++i)
            in.Indicatorstring += kCharacters[pick(0, int(sizeof kCharacters) - 2)];

        PolygonList lit, unlit, plainLit, plainUnlit;
        LayoutFrame(in, lit, unlit);
        PlainLayoutFrame(in, plainLit, plainUnlit);
        const QByteArray what = QByteArray("round ") + QByteArray::number(round) + " kind " +
                                QByteArray::number(in.shape.kind) + " cells " + QByteArray::number(in.SignNumber) +
                                " width " + QByteArray::number(in.IndicatorWidth) + " angle " +
                                QByteArray::number(in.IndicatorAngle) + " text '" +
                                QByteArray::fromStdString(in.Indicatorstring) + "'";
        QVERIFY2(OddPolygons(lit) == OddPolygons(plainLit), what.constData());
        QVERIFY2(OddPolygons(unlit) == OddPolygons(plainUnlit), what.constData());
        // Nothing stacked: the very same lists.
        if (CellSizeOf(in).width > 0) {
            QVERIFY2(lit.points == plainLit.points && lit.counts == plainLit.counts, what.constData());
            QVERIFY2(unlit.points == plainUnlit.points && unlit.counts == plainUnlit.counts, what.constData());
        }
    }
}

QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"