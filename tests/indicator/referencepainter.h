#pragma once
// A slow, plain painter of the display's frame, for checking the widget's own.
//
// It reads the widget's properties and the polygon lists its last rebuild
// laid out, and paints the frame the way the painting rules say, stage by
// stage: background, outer bevel, inner bevel, lit segments, unlit segments.
// Every shape is scan-converted here, a row at a time, from the polygons
// themselves; every material is laid over a whole frame-sized layer with
// QPainter and copied through the shape. Nothing is cached, clipped early,
// skipped or cancelled, so that it is easy to check by reading.

#include "indicatortypes.h"
#include "indicatortypes.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <vector>

class TDUvadaLiquidIndicator;

namespace Reference {

// One flag per pixel of a frame.
class PixelMask
{
public:
    PixelMask() = default;
    explicit PixelMask(QSize size) : size_(size), bits_(static_cast<std::size_t>(Area(size)), 0) {}

    QSize size() const { return size_; }
    bool at(int x, int y) const { return bits_[Index(x, y)] != 0; }
    void set(int x, int y, bool on) { bits_[Index(x, y)] = on ? 1 : 0; }
    // This mask becomes the union of itself and the other one (same size).
    void unite(const PixelMask &other);

private:
    static qsizetype Area(QSize size) { return qsizetype{size.width()} * size.height(); }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(qsizetype{y} * size_.width() + x); }

    QSize size_;
    std::vector<unsigned char> bits_; // 0 or 1, a byte each
};

// The polygons of a poly-polygon list, one vector of points each.
using Polygons = std::vector<std::vector<DUvada::TPoint>>;

// The frame's pixels covered by the polygons together under the alternate
// rule: pixel (x, y) is inside when an odd number of edges, counted on rows
// ymin <= y < ymax, cross row y at or left of x. Exact for any 32-bit points.
PixelMask ScanConvert(const Polygons &polygons, QSize frame);

// The polygons of a list: the first polygonCount counts, as the points reach.
Polygons PolygonsOf(const DUvada::Tpoints &points, const DUvada::Tintegers &counts,
                    std::int32_t polygonCount);

struct Frame {
    QImage image;                    // Format_RGB32, the widget's size
    std::optional<PixelMask> clip;   // nullopt: no clipping (tmNone)
};

// The frame the widget's current properties and polygon lists should give.
Frame Paint(const TDUvadaLiquidIndicator &widget);

} // namespace Reference
