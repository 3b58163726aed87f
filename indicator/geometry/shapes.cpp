#include "shapes.h"

#include <algorithm>
#include <cmath>

// All shape arithmetic is plain 64-bit double, each operation rounded to
// double, and coordinates are truncated toward zero, never rounded. Extended
// precision would move pixels: in a 32 x 51 cell x(11) + 6q is exactly 30 in
// doubles but 29.999... in extended. The target is built with
// -ffp-contract=off so that no multiply-add is fused either.

namespace DUvada {
namespace {

// Truncation toward zero into a 32-bit coordinate, then the pixel adjustment
// that some corners take after truncating. Values from 32-bit cells stay far
// inside 64 bits; beyond 32 bits the coordinate wraps like the others.
std::int32_t Trunc(double value, int adjust = 0)
{
    if (!(std::fabs(value) < 0x1p62))
        return Wrap32(adjust);
    return Wrap32(static_cast<std::int64_t>(value) + adjust);
}

TPoint Corner(double x, double y, int adjustX = 0, int adjustY = 0)
{
    return {Trunc(x, adjustX), Trunc(y, adjustY)};
}

double CellWidth(const TRect &cell)
{
    return static_cast<double>(std::int64_t{cell.Right} - cell.Left);
}

double CellHeight(const TRect &cell)
{
    return static_cast<double>(std::int64_t{cell.Bottom} - cell.Top);
}

// Segment thickness t = min(W, H) / divisor, never below the floor. With the
// width effect each style takes the divisor of the next thicker one.
struct Thickness {
    double divisor;
    double hoverDivisor;
    double floor;
};
constexpr Thickness kThickness[] = {
    {8.0, 6.0, 2.0}, // isThin
    {6.0, 5.0, 3.0}, // isNormal
    {5.0, 4.5, 4.0}, // isThick
};

// Matrix dot size = num * pitch / den - 1, never below the floor. With the
// width effect each style takes the fraction of the next thinner one, so dots
// shrink while segments grow.
struct DotSize {
    double num;
    double den;
    double hoverNum;
    double hoverDen;
    double floor;
};
constexpr DotSize kDotSize[] = {
    {2.0, 3.0, 1.0, 2.0, 1.5}, // isThin
    {3.0, 4.0, 2.0, 3.0, 2.5}, // isNormal
    {1.0, 1.0, 3.0, 4.0, 3.5}, // isThick
};

// A style outside the enumeration is drawn as isNormal.
std::size_t StyleRow(TIAIndicatorStyle style)
{
    return style <= isThick ? std::size_t{style} : std::size_t{isNormal};
}

// The working values of one segment cell: eighths of the cell, thickness t and
// its fractions h = t/2, q = t/4, a = t/3, b = 2t/3.
struct SegmentMetrics {
    double cw, ch, t, h, q, a, b;

    SegmentMetrics(const ShapeStyle &shape, const TRect &cell)
    {
        const double w = CellWidth(cell);
        const double hgt = CellHeight(cell);
        const Thickness &row = kThickness[StyleRow(shape.style)];
        const double divisor = shape.widthEffect ? row.hoverDivisor : row.divisor;
        cw = w / 8;
        ch = hgt / 8;
        t = std::min(w / divisor, hgt / divisor);
        if (t < row.floor)
            t = row.floor;
        h = t / 2;
        q = t / 4;
        a = t / 3;
        b = 2 * t / 3;
    }
    // Sixteenths of the cell: x(k) = k * W / 16, y(k) = k * H / 16, both exact.
    double x(int k) const { return k * cw / 2; }
    double y(int k) const { return k * ch / 2; }
};

using Hexagon = std::array<TPoint, 6>;

// A hexagon with flat top and bottom, 4t/3 wide and high, about (cx, cy).
Hexagon ColonDot(const SegmentMetrics &m, double cx, double cy)
{
    const double a = m.a;
    const double b = m.b;
    return {Corner(cx - a, cy + b), Corner(cx - b, cy), Corner(cx - a, cy - b),
            Corner(cx + a, cy - b), Corner(cx + b, cy), Corner(cx + a, cy + b)};
}

Hexagon DecimalPoint(const SegmentMetrics &m)
{
    const double x11 = m.x(11), y14 = m.y(14), h = m.h, q = m.q;
    return {Corner(x11 + q, y14, 1),  Corner(x11 + 2 * q, y14 - h, 1), Corner(x11 + 5 * q, y14 - h),
            Corner(x11 + 6 * q, y14), Corner(x11 + 5 * q, y14 + h),    Corner(x11 + 2 * q, y14 + h, 1)};
}

// The seven bars. The +1 and -1 after truncation keep neighbouring segments a
// pixel apart where they meet.
Hexagon Bar(const SegmentMetrics &m, std::int32_t index)
{
    const double h = m.h;
    const double x2 = m.x(2), x3 = m.x(3), x4 = m.x(4), x11 = m.x(11), x12 = m.x(12), x13 = m.x(13);
    const double y2 = m.y(2), y8 = m.y(8), y14 = m.y(14);
    switch (index) {
    case 1: // lower-left vertical
        return {Corner(x2, y14 + h, 0, -1), Corner(x2 - h, y14 - h, 0, -1),
                Corner(x3 - h, y8 + h),     Corner(x3, y8),
                Corner(x3 + h, y8 + h),     Corner(x2 + h, y14 - h, 0, -1)};
    case 2: // upper-left vertical
        return {Corner(x3, y8, 0, -1), Corner(x3 - h, y8 - h, 0, -1), Corner(x4 - h, y2 + h),
                Corner(x4, y2 - h),    Corner(x4 + h, y2 + h),        Corner(x3 + h, y8 - h, 0, -1)};
    case 3: // top horizontal
        return {Corner(x4, y2 - h, 1),   Corner(x4 + h, y2 - h, 1),   Corner(x13 - h, y2 - h, -1),
                Corner(x13, y2 - h, -1), Corner(x13 - h, y2 + h, -1), Corner(x4 + h, y2 + h, 1)};
    case 4: // upper-right vertical
        return {Corner(x13, y2 - h),    Corner(x13 + h, y2 + h),        Corner(x12 + h, y8 - h, 0, -1),
                Corner(x12, y8, 0, -1), Corner(x12 - h, y8 - h, 0, -1), Corner(x13 - h, y2 + h)};
    case 5: // lower-right vertical
        return {Corner(x12, y8),
                Corner(x12 + h, y8 + h),
                Corner(x11 + h, y14 - h, 0, -1),
                Corner(x11, y14 + h, 0, -1),
                Corner(x11 - h, y14 - h, 0, -1),
                Corner(x12 - h, y8 + h)};
    case 6: // bottom horizontal
        return {Corner(x2, y14 + h, 1),   Corner(x2 + h, y14 - h, 1),   Corner(x11 - h, y14 - h, -1),
                Corner(x11, y14 + h, -1), Corner(x11 - h, y14 + h, -1), Corner(x2 + h, y14 + h, 1)};
    case 7: // middle horizontal
        return {Corner(x3, y8, 1),   Corner(x3 + h, y8 - h, 1),   Corner(x12 - h, y8 - h, -1),
                Corner(x12, y8, -1), Corner(x12 - h, y8 + h, -1), Corner(x3 + h, y8 + h, 1)};
    default:
        return {};
    }
}

} // namespace

std::array<TPoint, 6> SegmentPoints(const ShapeStyle &shape, const TRect &cell, std::int32_t index)
{
    const SegmentMetrics m(shape, cell);
    if (index >= 1 && index <= 7)
        return Bar(m, index);
    if (shape.kind == ik9segment) {
        switch (index) {
        case 8:
            return ColonDot(m, 4 * m.cw, 2.5 * m.ch);
        case 9:
            return ColonDot(m, 3.5 * m.cw, 5.5 * m.ch);
        case 10:
            return DecimalPoint(m);
        default:
            return {};
        }
    }
    if (shape.kind == ik7segment && index == 8)
        return DecimalPoint(m);
    return {};
}

std::array<TPoint, 4> MatrixDotPoints(const ShapeStyle &shape, const TRect &cell, std::int32_t row,
                                      std::int32_t column)
{
    const double w = CellWidth(cell);
    const double hgt = CellHeight(cell);
    // The dots keep a side margin of W/16 + 1 pixel on the left and the right.
    const std::int32_t ox = Trunc(w / 8 / 2, 1);
    const double px = (w - 2.0 * ox) / 5;
    const double py = hgt / 7;

    const DotSize &size = kDotSize[StyleRow(shape.style)];
    const double num = shape.widthEffect ? size.hoverNum : size.num;
    const double den = shape.widthEffect ? size.hoverDen : size.den;
    const double sx = std::max(num * px / den - 1, size.floor);
    const double sy = std::max(num * py / den - 1, size.floor);

    const std::int32_t x0 = Trunc(static_cast<double>(std::int64_t{column} - 1) * px + ox);
    const std::int32_t y0 = Trunc(static_cast<double>(std::int64_t{row} - 1) * py);
    const std::int32_t x1 = Wrap32(std::int64_t{x0} + Trunc(sx));
    const std::int32_t y1 = Wrap32(std::int64_t{y0} + Trunc(sy));
    return {TPoint{x0, y0}, TPoint{x1, y0}, TPoint{x1, y1}, TPoint{x0, y1}};
}

void SegmentPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t index, Tpoints &points)
{
    const auto shapePoints = SegmentPoints(shape, cell, index);
    points.assign(shapePoints.begin(), shapePoints.end());
}

void MatrixDotPolygon(const ShapeStyle &shape, const TRect &cell, std::int32_t row, std::int32_t column,
                      Tpoints &points)
{
    const auto shapePoints = MatrixDotPoints(shape, cell, row, column);
    points.assign(shapePoints.begin(), shapePoints.end());
}

} // namespace DUvada
