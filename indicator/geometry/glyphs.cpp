/*
 * Works out which polygons of a character cell are lit and appends their points, moved to the
 * cell's place, to the caller's lists. The digit strings are folded at compile time into tables of
 * bit masks indexed by character code; PatternOfCell picks the table by kind and adds the decimal
 * point for segment kinds, and BuildCellPolygons sorts the polygons by the mask. All of this rests
 * on one numbering: digit i of a string, bit i of a mask and polygon i of a cell mean the same
 * shape. Nothing is kept between calls, as the tables are constants.
 */
#include "glyphs.h"

#include <cstddef>

namespace DUvada {
namespace {

// A segment pattern: position i of the string is segment index i, '1' lit.
struct SegmentGlyph {
    // Unsigned, so that codes above 127 index the 256-entry tables without turning negative.
    unsigned char code;
    const char *pattern;
};

// The 7-segment characters. A 9-segment cell shows the same pattern with its
// colon dots (indexes 8 and 9) unlit; ':' is the one 9-segment-only glyph.
constexpr SegmentGlyph kSegmentGlyphs[] = {
    {'-', "0000001"}, {'0', "1111110"}, {'1', "0001100"}, {'2', "1011011"}, {'3', "0011111"},
    {'4', "0101101"}, {'5', "0110111"}, {'6', "1110111"}, {'7', "0011100"}, {'8', "1111111"},
    {'9', "0111111"}, {'A', "1111101"}, {'C', "1110010"}, {'E', "1110011"}, {'F', "1110001"},
    {'G', "1110110"}, {'H', "1101101"}, {'J', "1001110"}, {'L', "1100010"}, {'O', "1111110"},
    {'P', "1111001"}, {'U', "1101110"}, {'Y', "0101111"}, {'_', "0000010"}, {'b', "1100111"},
    {'c', "1000011"}, {'d', "1001111"}, {'h', "1100101"}, {'i', "1000000"}, {'j', "0000110"},
    {'l', "1100000"}, {'n', "1000101"}, {'o', "1000111"}, {'r', "1000001"}, {'t', "1100011"},
    {'u', "1000110"},
};
// Counted from 0 these are bits 7 and 8, just below the decimal point at bit 9 of a ten-polygon
// cell.
constexpr const char *kColonPattern = "000000011";

// A matrix glyph: seven rows of five dots, top row first, leftmost dot first.
struct MatrixGlyph {
    unsigned char code;
    const char *rows;
};

// The order of entries is free, since each is stored under its code. A space has no entry and so
// shows all 35 dots unlit.
constexpr MatrixGlyph kMatrixGlyphs[] = {
    {'!', "00110 00110 00110 00110 00000 00110 00110"},  {'"', "01010 10100 00000 00000 00000 00000 00000"},
    {'#', "00000 01010 11111 01010 11111 01010 00000"},  {'$', "01110 10101 10100 01110 00101 10101 01110"},
    {'%', "11000 11001 00010 00100 01000 10011 00011"},  {'&', "00110 01001 10010 01100 01101 10010 01101"},
    {'\'', "01100 11000 00000 00000 00000 00000 00000"}, {'(', "00100 01000 01000 01000 01000 01000 00100"},
    {')', "00100 00010 00010 00010 00010 00010 00100"},  {'*', "00000 10101 01110 11111 01110 10101 00000"},
    {'+', "00000 00000 00100 01110 00100 00000 00000"},  {',', "00000 00000 00000 00000 00110 00110 00010"},
    {'-', "00000 00000 00000 01110 00000 00000 00000"},  {'.', "00000 00000 00000 00000 00000 00110 00110"},
    {'/', "00000 00001 00010 00100 01000 10000 00000"},  {'0', "01110 10001 10001 10001 10001 10001 01110"},
    {'1', "00010 00110 00010 00010 00010 00010 00111"},  {'2', "01110 10001 00001 00010 00100 01000 11111"},
    {'3', "01110 10001 00001 00110 00001 10001 01110"},  {'4', "10001 10001 10001 01111 00001 00001 00001"},
    {'5', "11111 10000 10000 11110 00001 10001 01110"},  {'6', "01110 10001 10000 11110 10001 10001 01110"},
    {'7', "11111 00001 00001 00010 00010 00010 00010"},  {'8', "01110 10001 10001 01110 10001 10001 01110"},
    {'9', "01110 10001 10001 01111 00001 10001 01110"},  {':', "00000 00110 00110 00000 00110 00110 00000"},
    {';', "00000 00110 00110 00000 00110 00110 00010"},  {'<', "00010 00100 01000 10000 01000 00100 00010"},
    {'=', "00000 00000 01110 00000 01110 00000 00000"},  {'>', "01000 00100 00010 00001 00010 00100 01000"},
    {'?', "01110 10001 00001 00010 00000 00110 00110"},  {'@', "01110 10011 10101 10111 10000 10001 01110"},
    {'A', "01110 10001 10001 11111 10001 10001 10001"},  {'B', "11110 10001 10001 11110 10001 10001 11110"},
    {'C', "01110 10001 10000 10000 10000 10001 01110"},  {'D', "11110 10001 10001 10001 10001 10001 11110"},
    {'E', "11111 10000 10000 11110 10000 10000 11111"},  {'F', "11111 10000 10000 11110 10000 10000 10000"},
    {'G', "01110 10001 10000 10000 10011 10001 01110"},  {'H', "10001 10001 10001 11111 10001 10001 10001"},
    {'I', "01110 00100 00100 00100 00100 00100 01110"},  {'J', "00011 00001 00001 00001 00001 10001 01110"},
    {'K', "10001 10010 10100 11000 10100 10010 10001"},  {'L', "10000 10000 10000 10000 10000 10000 11111"},
    {'M', "10001 11011 10101 10101 10001 10001 10001"},  {'N', "10001 11001 11001 10101 10111 10011 10001"},
    {'O', "01110 10001 10001 10001 10001 10001 01110"},  {'P', "01110 10001 10001 11110 10000 10000 10000"},
    {'Q', "01110 10001 10001 10001 10101 10011 01111"},  {'R', "11110 10001 10001 11110 10100 10010 10001"},
    {'S', "01110 10001 10000 01110 00001 10001 01110"},  {'T', "11111 00100 00100 00100 00100 00100 00100"},
    {'U', "10001 10001 10001 10001 10001 10001 01110"},  {'V', "10001 10001 10001 10001 10001 01010 00100"},
    {'W', "10001 10001 10001 10001 10101 10101 01010"},  {'X', "10001 01010 01110 00100 01110 01010 10001"},
    {'Y', "10001 01010 00100 00100 00100 00100 01110"},  {'Z', "11111 00001 00010 00100 01000 10000 11111"},
    {'[', "11100 10000 10000 10000 10000 10000 11100"},  {'\\', "00000 10000 01000 00100 00010 00001 00000"},
    {']', "00111 00001 00001 00001 00001 00001 00111"},  {'^', "00100 01010 00000 00000 00000 00000 00000"},
    {'_', "00000 00000 00000 00000 00000 00000 11111"},  {'a', "00000 00000 01110 00001 01111 10001 01111"},
    {'b', "10000 10000 11110 10001 10001 10001 11110"},  {'c', "00000 00000 01110 10001 10000 10001 01110"},
    {'d', "00001 00001 01111 10001 10001 10001 01111"},  {'e', "00000 00000 01110 10001 11110 10000 01111"},
    {'f', "00000 00000 01110 10000 11100 10000 10000"},  {'g', "00000 00000 01110 10001 01111 00001 00110"},
    {'h', "10000 10000 10000 11110 10001 10001 10001"},  {'i', "00000 00100 00000 00100 00100 00100 01110"},
    {'j', "00000 00010 00000 00010 00010 00010 01100"},  {'k', "10000 10000 10010 10100 11000 10100 10010"},
    {'l', "00000 00100 01100 00100 00100 00100 01110"},  {'m', "00000 00000 01010 10101 10101 10101 10101"},
    {'n', "00000 00000 11110 10001 10001 10001 10001"},  {'o', "00000 00000 01110 10001 10001 10001 01110"},
    {'p', "00000 00000 11110 10001 11110 10000 10000"},  {'q', "00000 00000 01111 10001 01111 00001 00001"},
    {'r', "00000 00000 01110 10001 10000 10000 10000"},  {'s', "00000 00000 01111 10000 01110 00001 11110"},
    {'t', "10000 10000 11100 10000 10000 10001 01110"},  {'u', "00000 00000 10001 10001 10001 10011 01101"},
    {'v', "00000 00000 10001 10001 10001 01010 00100"},  {'w', "00000 00000 10001 10101 10101 10101 01010"},
    {'x', "00000 00000 10001 01010 00100 01010 10001"},  {'y', "00000 00000 10001 10001 01111 00001 00110"},
    {'z', "00000 00000 11111 00010 00100 01000 11111"},  {'{', "00110 01000 01000 10000 01000 01000 00110"},
    {'|', "00100 00100 00100 00100 00100 00100 00100"},  {'}', "01100 00010 00010 00001 00010 00010 01100"},
    {'~', "01010 10100 00000 00000 00000 00000 00000"},
};

// '0'/'1' characters to bits, bit i for the i-th digit; spaces are skipped.
constexpr std::uint64_t BitsOf(const char *pattern)
{
    // The segment pattern "0001100" of '1' sets bits 3 and 4, which is 0x18. A matrix glyph has 35
    // digits, so 64 bits hold it, and the dot in row r and column c, both from 0, lands on bit r *
    // 5 + c.
    std::uint64_t bits = 0;
    int position = 0;
    for (const char *c = pattern; *c != '\0'; ++c) {
        if (*c == ' ')
            continue;
        if (*c == '1')
            bits |= std::uint64_t{1} << position;
        ++position;
    }
    return bits;
}

using GlyphTable = std::array<std::uint64_t, 256>;

// Codes without a glyph keep the zero of the value-initialised table, so an unknown character
// lights no segment instead of failing.
constexpr GlyphTable MakeSegmentTable(bool withColon)
{
    GlyphTable table{};
    for (const SegmentGlyph &glyph : kSegmentGlyphs)
        table[glyph.code] = BitsOf(glyph.pattern);
    // In the eight-polygon cell bit 7 is the decimal point, so the colon pattern would light it
    // there; only the table of the larger cell may take it.
    if (withColon)
        table[':'] = BitsOf(kColonPattern);
    return table;
}

constexpr GlyphTable MakeMatrixTable()
{
    GlyphTable table{};
    for (const MatrixGlyph &glyph : kMatrixGlyphs)
        table[glyph.code] = BitsOf(glyph.rows);
    return table;
}

// As constexpr objects the tables are complete before any code runs, so static initialisers
// elsewhere can rely on them too.
constexpr GlyphTable k7SegmentTable = MakeSegmentTable(false);
constexpr GlyphTable k9SegmentTable = MakeSegmentTable(true);
constexpr GlyphTable kMatrixTable = MakeMatrixTable();

// Must equal the number of digits in each row group of kMatrixGlyphs, because AppendCellPolygon
// turns a bit number back into row and column with it.
constexpr std::int32_t kMatrixColumns = 5;

bool IsDot(unsigned char glyph)
{
    return glyph == '.' || glyph == ',';
}

// Segment kinds: the decimal point is the last polygon of the cell.
CellPattern SegmentPattern(const GlyphTable &table, std::int32_t polygons, unsigned char glyph, bool dot)
{
    // Bit 7 (0x80) for 8 polygons, bit 9 (0x200) for 10. The table patterns stay below this bit,
    // so the point can be added without disturbing a segment.
    const std::uint64_t pointBit = std::uint64_t{1} << (polygons - 1);
    CellPattern pattern;
    pattern.polygons = polygons;
    pattern.pointsPerPolygon = 6;
    // A '.' or ',' that has a cell to itself lights the point alone, whatever `dot` says.
    // Otherwise the point joins the glyph: '1' with a dot in the eight-polygon cell gives 0x18 |
    // 0x80 = 0x98.
    if (IsDot(glyph))
        pattern.lit = pointBit;
    else
        pattern.lit = table[glyph] | (dot ? pointBit : 0);
    return pattern;
}

// Points, vertex count and polygon count grow together here, which keeps polygonCount in step with
// counts. The vertex count comes from the array's size N, not from a pattern's pointsPerPolygon.
// Sums are taken in 64 bits and wrapped, so 2147483647 + 1 becomes -2147483648 without signed
// overflow.
template <std::size_t N>
void AppendShifted(PolygonList &list, const std::array<TPoint, N> &polygon, std::int32_t dx, std::int32_t dy)
{
    for (const TPoint &p : polygon)
        list.points.push_back({Wrap32(std::int64_t{p.X} + dx), Wrap32(std::int64_t{p.Y} + dy)});
    list.counts.push_back(static_cast<std::int32_t>(N));
    ++list.polygonCount;
}

// Vector clear() leaves the capacity in place, so lists reused from one cell to the next seldom
// allocate again. The count has to be zeroed by hand, being a separate field.
void Clear(PolygonList &list)
{
    list.points.clear();
    list.counts.clear();
    list.polygonCount = 0;
}

} // namespace

// The polygon count depends on the kind alone, never on the glyph or the dot; AllCellPolygons
// relies on this. The matrix kind ignores `dot`, since its 35 polygons include no separate point,
// and takes '.' and ',' as ordinary glyphs from its table.
CellPattern PatternOfCell(TIAIndicatorKind kind, unsigned char glyph, bool dot)
{
    switch (kind) {
    case ik7segment:
        return SegmentPattern(k7SegmentTable, 8, glyph, dot);
    case ik9segment:
        return SegmentPattern(k9SegmentTable, 10, glyph, dot);
    case ik5x7matrix: {
        CellPattern pattern;
        pattern.lit = kMatrixTable[glyph];
        pattern.polygons = 35;
        pattern.pointsPerPolygon = 4;
        return pattern;
    }
    }
    return {};
}

namespace {

// Polygon i (from 0) of the cell, in the order of glyphs.h.
void AppendCellPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t i, PolygonList &list)
{
    if (shape.kind == ik5x7matrix) {
        // Dots are numbered along each row, while MatrixDotPoints is given rows and columns from
        // 1: i = 7 is row 2, column 3. SegmentPoints likewise gets i + 1.
        const std::int32_t row = i / kMatrixColumns + 1;
        const std::int32_t column = i % kMatrixColumns + 1;
        AppendShifted(list, MatrixDotPoints(shape, cell, row, column), cell.Left, cell.Top);
    } else {
        AppendShifted(list, SegmentPoints(shape, cell, i + 1), cell.Left, cell.Top);
    }
}

} // namespace

// Gives the polygons in cell order without parting them into lit and unlit, so polygon i of the
// list is bit i of any pattern of the same kind. The space passed below is only a placeholder for
// asking the count.
void AllCellPolygons(const ShapeStyle &shape, const TRect &cell, PolygonList &all)
{
    Clear(all);
    const std::int32_t polygons = PatternOfCell(shape.kind, ' ', false).polygons;
    for (std::int32_t i = 0; i < polygons; ++i)
        AppendCellPolygon(shape, cell, i, all);
}

// Whatever the two lists held before is discarded, so a caller that gathers several cells must
// copy the result out between calls.
void BuildCellPolygons(const ShapeStyle &shape, const TRect &cell, unsigned char glyph, bool dot,
                       PolygonList &lit, PolygonList &unlit)
{
    Clear(lit);
    Clear(unlit);
    const CellPattern pattern = PatternOfCell(shape.kind, glyph, dot);
    // Each polygon goes to exactly one list, and both keep ascending order. The shift binds
    // tighter than &, so this tests bit i. For '1' without a dot in the eight-polygon cell,
    // polygons 3 and 4 go to `lit` and the other six, the point among them, to `unlit`.
    for (std::int32_t i = 0; i < pattern.polygons; ++i)
        AppendCellPolygon(shape, cell, i, (pattern.lit >> i & 1) ? lit : unlit);
}

} // namespace DUvada
