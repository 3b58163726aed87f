#pragma once
// A polygon's pixels by the alternate rule, scanned straight into spans.
//
// Pixel (x, y) is covered when an odd number of the polygon's edges cross
// row y at or left of x, where an edge counts on the rows ymin <= y < ymax
// and crosses a row at the ceiling of its exact crossing: left and top edges
// in, right and bottom edges out. This is the rule of the system's polygon
// regions (platform/regions.h); scanning it here skips building a region of
// one rectangle per row, which cost most of a rebuild of a large turned frame.

#include "framepixels.h"
#include "geometrytypes.h"

#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DUvada {

// Scans polygons one after another, keeping its working memory: a frame
// may hold millions of polygons of a pixel or two.
class PolygonScanner
{
public:
    PolygonScanner();
    ~PolygonScanner();
    PolygonScanner(const PolygonScanner &) = delete;
    PolygonScanner &operator=(const PolygonScanner &) = delete;

    // The covered pixels inside the frame [0, width) x [0, height), row by
    // row from the top, each row's runs from the left, touching runs joined.
    // Exact for any 32-bit points. `bounds` receives the runs' bounding
    // rectangle.
    Spans Scan(const TPoint *points, std::size_t count, const QSize &frame, QRect &bounds);
    // The same into `spans`, whose memory is reused.
    void Scan(const TPoint *points, std::size_t count, const QSize &frame, Spans &spans, QRect &bounds);

    class Edge;

private:
    std::vector<Edge> edges_;
    std::vector<Edge *> active_;
    std::vector<std::int64_t> crossings_;
};

} // namespace DUvada
