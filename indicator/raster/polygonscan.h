#pragma once
// A polygon's pixels by the alternate rule, scanned straight into spans.
//
// Pixel (x, y) is covered when an odd number of the polygon's edges cross
// row y at or left of x, where an edge counts on the rows ymin <= y < ymax
// and crosses a row at the ceiling of its exact crossing: left and top edges
// in, right and bottom edges out. This is the rule of the system's polygon
// regions; scanning it here skips building a region of
// one rectangle per row, which cost most of a rebuild of a large turned frame.
// Qt's own polygon regions follow the same rule, but take time quadratic in
// the rows; the window shape of a display is made here too.

#include "duvadainternal.h"
#include "framepixels.h"
#include "geometrytypes.h"

#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DUvada {

// The pixels of one polygon cut to a frame, as the scanner gives them: what
// the paint cache keeps, and what a display keeps of each segment between
// text changes, so that a repaint needs neither the cache nor a region.
struct PolygonPixels {
    Spans spans;
    QRect bounds; // of the spans
};

// Scans polygons one after another, keeping its working memory: a frame
// may hold millions of polygons of a pixel or two.
class DUVADA_INTERNAL_EXPORT PolygonScanner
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

// The polygon's pixels inside the frame [0, width) x [0, height) as a
// region, rows with the same runs joined into bands as Qt keeps them: a
// window shape. Exact for any 32-bit points, in time that follows the rows
// of the frame the polygon crosses.
DUVADA_INTERNAL_EXPORT QRegion RegionOfPolygon(const Tpoints &polygon, const QSize &frame);

// The pixels that an odd number of polygons cover, by the rule above, from
// their edges alone: each edge flips a flag where it crosses a row, and a
// pixel is covered an odd number of times when an odd number of flags lie at
// or left of it. A polygon costs the rows its edges cross, not its spans,
// and equal polygons cancel out by themselves.
class CrossingParity
{
public:
    // Starts over on a frame [0, width) x [0, height); no polygon added.
    void Reset(int width, int height);
    // Adds the polygon; exact for any 32-bit points.
    void Add(const TPoint *points, std::size_t count);
    // Flips in `mask`, of the same size, the pixels that the polygons added
    // since Reset cover an odd number of times. Leaves no polygon added.
    void ToggleInto(ParityMask &mask);
    // Gives back the memory.
    void Release();

    // The rows of the frame that the polygon's edges cross, summed: what
    // adding it costs. 0 when it has no pixel in the frame's columns, and
    // adding it changes nothing.
    static std::int64_t RowsCrossed(const TPoint *points, std::size_t count, const QSize &frame);

private:
    void Flip(std::int64_t y, std::int64_t column);

    int width_ = 0;
    int height_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::int64_t firstRow_ = 0;
    std::int64_t lastRow_ = -1;
    // A column of words for each 64 columns of pixels, so that the rows of
    // an upright edge follow one another in memory. All clear between
    // ToggleInto and the next Add.
    std::vector<std::uint64_t> flags_;
    std::vector<std::uint64_t> row_; // one row's parity, row by row
};

} // namespace DUvada
