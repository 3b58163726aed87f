#pragma once
// Value types of the display widget's window-free geometry.

#include "indicatortypes.h"

#include <cstdint>
#include <vector>

namespace DUvada {

// A point of a polygon: x grows to the right, y downwards.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
    friend bool operator!=(TPoint a, TPoint b) { return !(a == b); }
};

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

// The indicator's coordinates and sizes are 32-bit integers whose sums wrap
// around at the ends of their range. Computing the sum in 64 bits and folding
// it back here gives that wrap without signed overflow.
constexpr std::int32_t Wrap32(std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(value); // modulo 2^32
    return bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                               : static_cast<std::int32_t>(bits - 0x80000000u) + INT32_MIN;
}

using Tpoints = std::vector<TPoint>;
using Tintegers = std::vector<std::int32_t>;

// A poly-polygon list: the vertices of all polygons one after the other, the
// vertex count of each polygon, and the polygon count kept beside them (the
// callers keep the count in step with `counts`).
struct PolygonList {
    Tpoints points;
    Tintegers counts;
    std::int32_t polygonCount = 0;
};

} // namespace DUvada
