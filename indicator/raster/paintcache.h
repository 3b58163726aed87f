#pragma once
// The shapes of the polygons a rebuild paints, kept for the next rebuild
// within a bound on their memory (indicatorlimits.h), and the scratch lists
// a rebuild works in.

#include "framepixels.h"
#include "geometrytypes.h"
#include "polygonscan.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace DUvada {

// FNV-1a over the coordinates.
std::size_t HashOfPoints(const TPoint *points, std::size_t count);

// A polygon of a list, by its place in the list's points.
struct PolygonAt {
    const TPoint *points;
    std::size_t count;
    std::size_t hash; // HashOfPoints
};

// Leaves one of each polygon that the list holds an odd number of times: under
// the alternate rule two equal polygons cancel out.
void KeepOddPolygons(std::vector<PolygonAt> &polygons);

// What one rebuild leaves for the next: the shapes of the polygons seen
// lately, within a bound on their spans. A frame whose shapes do not all fit
// keeps the first ones, and the rest go each time into one reused list of
// spans or, for the polygons of a list, into the parity of the pixels
// straight from their edges: memory a rebuild touches for the first time
// costs more than scanning a shape again.
class PaintCache
{
public:
    // Starts a rebuild: the shapes it takes stay valid until it ends.
    void BeginFrame();

    // Gives back all memory, as after an allocation failed. True for the
    // first release since a frame was last painted (Painted), so that a run
    // of failures is logged once.
    bool Release();
    // A frame was painted with this cache.
    void Painted() { lastPainted_ = true; }

    // The kept shape of the polygon, scanned and kept when new; nullptr when
    // the cache is full. Valid until the rebuild ends.
    const PolygonPixels *Kept(const TPoint *points, std::size_t count, const QSize &frame);

    // The polygon's shape: kept when there is room, else scanned into a list
    // valid until the next call.
    const PolygonPixels &Shape(const TPoint *points, std::size_t count, const QSize &frame);

    ParityMask &Mask() { return mask_; }
    ParityMask &ClipMask() { return clipMask_; }
    std::vector<const PolygonPixels *> &ListShapes() { return listShapes_; }
    std::vector<const PolygonPixels *> &OddShapes() { return oddShapes_; }
    std::vector<PolygonAt> &NotKept() { return notKept_; }
    CrossingParity &Crossings() { return crossings_; }

private:
    struct Entry {
        PolygonPixels shape;
        std::uint64_t lastFrame; // the last rebuild that took it
    };

    // Whether one more shape may be kept. When the cache is full, the shapes
    // this rebuild has not taken go, once a rebuild: those it took stay valid.
    bool Room();

    struct PointsHash {
        std::size_t operator()(const Tpoints &p) const { return HashOfPoints(p.data(), p.size()); }
    };

    std::unordered_map<Tpoints, Entry, PointsHash> shapes_; // nodes stay put as others are added
    std::size_t spansHeld_ = 0;
    std::uint64_t frame_ = 0;
    bool evictedThisFrame_ = false;
    bool lastPainted_ = true;
    const PolygonPixels empty_{};
    PolygonPixels scratch_;
    ParityMask mask_;
    ParityMask clipMask_;
    PolygonScanner scanner_;
    std::vector<const PolygonPixels *> listShapes_;
    std::vector<const PolygonPixels *> oddShapes_;
    std::vector<PolygonAt> notKept_;
    CrossingParity crossings_;
    Tpoints key_;
};

} // namespace DUvada
