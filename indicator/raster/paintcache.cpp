// Why shapes are kept between rebuilds, and why only so many: see
// painting.cpp and the bounds in indicatorlimits.h.
#include "paintcache.h"

#include "indicatorlimits.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace DUvada {
namespace {

// Whether two vectors (each coordinate below 2^33) lie on one line.
bool Collinear(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
#if defined(__SIZEOF_INT128__)
    // The products can reach 2^66, too large for 64 bits.
    return static_cast<__int128>(ax) * by == static_cast<__int128>(ay) * bx;
#else
    return static_cast<long double>(ax) * by == static_cast<long double>(ay) * bx;
#endif
}

// No pixel centre of the frame can lie inside: the outline's box misses the
// frame, or all its points lie on one line.
bool CoversNoPixel(const TPoint *points, std::size_t count, const QSize &frame)
{
    if (count < 3)
        return true;
    std::int64_t left = points[0].X, right = left, top = points[0].Y, bottom = top;
    bool onOneLine = true;
    // The line is that from the first point to the first point apart from it:
    // a repeated first point says nothing about the direction.
    std::int64_t dx0 = 0;
    std::int64_t dy0 = 0;
    // When all points coincide, the direction stays (0, 0), every point passes Collinear, and the
    // outline counts as lying on one line.
    for (std::size_t i = 1; i < count && dx0 == 0 && dy0 == 0; ++i) {
        dx0 = std::int64_t{points[i].X} - points[0].X;
        dy0 = std::int64_t{points[i].Y} - points[0].Y;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TPoint &p = points[i];
        left = std::min<std::int64_t>(left, p.X);
        right = std::max<std::int64_t>(right, p.X);
        top = std::min<std::int64_t>(top, p.Y);
        bottom = std::max<std::int64_t>(bottom, p.Y);
        onOneLine = onOneLine &&
                    Collinear(dx0, dy0, std::int64_t{p.X} - points[0].X, std::int64_t{p.Y} - points[0].Y);
    }
    // Touching the frame's edge is not enough: an outline that ends at x = 0, or starts at x =
    // width, holds no pixel centre of the frame.
    if (right <= 0 || left >= frame.width() || bottom <= 0 || top >= frame.height())
        return true;
    return onOneLine || left == right || top == bottom;
}

} // namespace

// The order of the points counts, so the same outline begun at another corner hashes differently.
// Equal hashes do not prove equal points; KeepOddPolygons compares the points as well.
std::size_t HashOfPoints(const TPoint *points, std::size_t count)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < count; ++i)
        for (const std::int32_t v : {points[i].X, points[i].Y})
            hash = (hash ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

// Under the alternate rule, identical polygons cancel in pairs: A A B C C C leaves one B and one
// C. The result comes in sorted order, not in the order given. Each hash must follow from its
// points alone, or equal polygons would not end up side by side.
void KeepOddPolygons(std::vector<PolygonAt> &polygons)
{
    const auto before = [](const PolygonAt &a, const PolygonAt &b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        if (a.count != b.count)
            return a.count < b.count;
        // Comparing the points themselves keeps equal polygons adjacent even when a different one
        // has the same hash and count.
        const auto less = [](TPoint p, TPoint q) { return std::tie(p.X, p.Y) < std::tie(q.X, q.Y); };
        return std::lexicographical_compare(a.points, a.points + a.count, b.points, b.points + b.count, less);
    };
    const auto same = [](const PolygonAt &a, const PolygonAt &b) {
        return a.count == b.count && std::equal(a.points, a.points + a.count, b.points);
    };
    std::sort(polygons.begin(), polygons.end(), before);
    std::size_t odd = 0;
    for (std::size_t i = 0; i < polygons.size();) {
        std::size_t j = i + 1;
        while (j < polygons.size() && same(polygons[j], polygons[i]))
            ++j;
        // `odd` never passes i, so the write cannot overwrite a polygon still to be read.
        if ((j - i) % 2 == 1)
            polygons[odd++] = polygons[i];
        i = j;
    }
    polygons.resize(odd);
}

void PaintCache::BeginFrame()
{
    // From here on, shapes last used in earlier frames may be evicted, and Room may make its one
    // pass again.
    ++frame_;
    evictedThisFrame_ = false;
}

bool PaintCache::Release()
{
    shapes_.clear();
    // Must go to zero together with the shapes, or Room would go on counting spans that are gone.
    spansHeld_ = 0;
    mask_ = ParityMask();
    clipMask_ = ParityMask();
    listShapes_ = {};
    oddShapes_ = {};
    notKept_ = {};
    crossings_.Release();
    scratch_ = {};
    key_ = {};
    return std::exchange(lastPainted_, false);
}

// Gives null only when the shape is not held and there is no room for it; Shape then scans without
// keeping. An outline that covers no pixel gets the shared empty shape and takes no room.
const PolygonPixels *PaintCache::Kept(const TPoint *points, std::size_t count, const QSize &frame)
{
    if (CoversNoPixel(points, count, frame))
        return &empty_;
    key_.assign(points, points + count);
    key_.push_back({frame.width(), frame.height()}); // the cut depends on the frame
    auto found = shapes_.find(key_);
    if (found != shapes_.end()) {
        // Protects the shape from eviction for the rest of this frame.
        found->second.lastFrame = frame_;
        return &found->second.shape;
    }
    // Asked before the scan, when the number of spans is not yet known, so the last shape let in
    // may take spansHeld_ past kMaxCachedSpans.
    if (!Room())
        return nullptr;
    Entry entry{{}, frame_};
    entry.shape.spans = scanner_.Scan(points, count, frame, entry.shape.bounds);
    spansHeld_ += entry.shape.spans.size();
    return &shapes_.emplace(key_, std::move(entry)).first->second.shape;
}

const PolygonPixels &PaintCache::Shape(const TPoint *points, std::size_t count, const QSize &frame)
{
    if (const PolygonPixels *kept = Kept(points, count, frame))
        return *kept;
    // The next shape that finds no room overwrites scratch_, so the caller must be done with the
    // returned reference before asking for another.
    scanner_.Scan(points, count, frame, scratch_.spans, scratch_.bounds);
    return scratch_;
}

bool PaintCache::Room()
{
    const auto room = [this] { return shapes_.size() < kMaxCachedShapes && spansHeld_ < kMaxCachedSpans; };
    // One pass a frame is enough: it leaves only shapes used in this frame, and those added later
    // belong to it too, so a second pass would find nothing to evict.
    if (room() || evictedThisFrame_)
        return room();
    evictedThisFrame_ = true;
    for (auto it = shapes_.begin(); it != shapes_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        // Has to come before the erase, which destroys the entry whose spans are counted here.
        spansHeld_ -= it->second.shape.spans.size();
        it = shapes_.erase(it);
    }
    return room();
}

} // namespace DUvada
