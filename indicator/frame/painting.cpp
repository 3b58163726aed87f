// Painting without QPainter fills: kept shapes and direct scan-line writes
// make a rebuild cost what changed (infuzo-bench's BM_TimerDisplayNewSecond,
// BM_MatrixTurnedMaterials and BM_HostileWrite measure it).
//
// Every shape of the frame is a set of pixel runs, filled with a solid
// colour or read from a material laid over the whole frame, so the textures
// of background, bevels and segments line up with each other. Shapes are
// painted straight into the frame's scan lines (framepixels.h), materials
// read pixel by pixel: the only image of the frame's size is the frame.
//
// A rebuild repeats most of the work of the one before it: the same bevels,
// the same segment outlines, only lit and unlit swapped. So the pixels of
// each polygon, scanned into spans (polygonscan.h), are kept from one
// rebuild to the next. They are cut to the frame: shapes outside it, or too
// thin to cover a pixel, cost next to nothing, whatever the sizes and counts
// of the properties. A list of more polygons than the cache keeps, as of
// thousands of cells, goes into the parity of the pixels straight from its
// edges instead (CrossingParity): a few nanoseconds a row of an edge.
//
// Memory for a large frame can run out: the frame and the kept spans are
// then given up together, the widget shows its plain background, and one
// line goes to the log.
#include "painting.h"

#include "colors.h"
#include "framepixels.h"
#include "imagememory.h"
#include "indicatorlimits.h"
#include "paintcache.h"

#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

namespace DUvada {
namespace {

// The quads of a bevel in the order of its 16 points.
enum BevelQuad : std::uint8_t { bqTop, bqLeft, bqBottom, bqRight };

// Paint order per orientation; the first two quads face up and to the left on
// the screen, so they are the lighter pair of a raised bevel.
constexpr std::array<std::array<BevelQuad, 4>, 4> kBevelPaintOrder{{
    {bqTop, bqLeft, bqBottom, bqRight}, // near 0°
    {bqTop, bqRight, bqLeft, bqBottom}, // near 90°
    {bqBottom, bqRight, bqTop, bqLeft}, // near 180°
    {bqLeft, bqBottom, bqRight, bqTop}, // near 270°
}};

constexpr std::size_t kBevelPointCount = 16;
constexpr std::int32_t kFullTurn = 3600;

QRgb FrameRgb(DUvada::TColor color)
{
    const std::uint32_t rgb = DUvada::ColorToRGB(color).value();
    return qRgb(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                static_cast<int>((rgb >> 16) & 0xFFu));
}

bool Present(const QImage *material)
{
    return material != nullptr && MaterialPresent(*material);
}

// How many polygons the list holds, as ForEachPolygon visits them at most.
std::size_t PolygonCount(const PolygonList &list)
{
    return std::min(static_cast<std::size_t>(std::max(list.polygonCount, 0)), list.counts.size());
}

// Calls visit(points, count) for each polygon of the list: the first
// polygonCount entries of counts, as far as the points reach.
template <typename Visit> void ForEachPolygon(const PolygonList &list, Visit visit)
{
    const std::size_t polygonCount = PolygonCount(list);
    std::size_t next = 0;
    for (std::size_t i = 0; i < polygonCount; ++i) {
        const std::size_t count = static_cast<std::size_t>(std::max(list.counts[i], 0));
        if (count > list.points.size() - next)
            break;
        visit(list.points.data() + next, count);
        next += count;
    }
}

// What a shape is painted with: a colour, or a material laid over the frame.
struct ShapeFill {
    QRgb color = 0;
    const QImage *material = nullptr;
    TIAMaterialMode mode = mmStretch;
};

// The frame under construction and what a rebuild paints with.
class FrameCanvas
{
public:
    // `cache` may be null where no shape is looked up (a repaint of kept pixels).
    FrameCanvas(QImage &frame, const FrameLook &look, const FrameMaterials &materials,
                std::optional<QRegion> &clipRegion, PaintCache *cache)
        : frame_(frame), pixels_(frame), look_(look), materials_(materials), clipRegion_(clipRegion),
          cache_(cache), backPresent_(Present(materials.back) && materials.shaded != nullptr)
    {
    }

    void PaintBackground()
    {
        if (!backPresent_) {
            frame_.fill(FrameRgb(look_.BackColor));
            return;
        }
        const PixelSource source = Source({0, materials_.back, look_.MaterialMode});
        for (int y = 0; y < pixels_.Height(); ++y)
            pixels_.Fill(Span{y, 0, pixels_.Width()}, source);
    }

    void PaintBevel(const Tpoints *bevelPoints, TIABevelKind kind)
    {
        if (kind == bkNone || bevelPoints == nullptr || bevelPoints->size() < kBevelPointCount)
            return;
        const ShapeFill lighter = BevelFill(true);
        const ShapeFill darker = BevelFill(false);
        const auto &order = kBevelPaintOrder[BevelOrientation(look_.IndicatorAngle)];
        for (std::size_t i = 0; i < order.size(); ++i) {
            const bool firstPair = i < 2;
            const TPoint *quad = bevelPoints->data() + static_cast<std::size_t>(order[i]) * 4;
            const PolygonPixels &shape = Cache().Shape(quad, 4, frame_.size());
            if (clipRegion_)
                Clip().Cover(shape.spans);
            pixels_.Fill(shape.spans, Source(firstPair == (kind == bkUP) ? lighter : darker));
        }
    }

    void PaintLit(const PolygonList *lit)
    {
        if (lit != nullptr && !lit->points.empty())
            PaintPolygons(*lit, LitFill(), true);
    }

    void PaintUnlit(const PolygonList *unlit)
    {
        if (unlit != nullptr && !unlit->points.empty())
            PaintPolygons(*unlit, UnlitFill(), look_.TransparentMode == tmBackOnly);
    }

    // Whether no pixel of the frame lies in two of the polygons; if so, each
    // polygon's pixels go to `pixels`.
    bool Apart(const Tpoints &points, std::size_t pointsPerPolygon, std::vector<PolygonPixels> &pixels)
    {
        pixels.clear();
        if (pointsPerPolygon == 0)
            return true;
        ParityMask &mask = Cache().Mask();
        mask.Reset(pixels_.Width(), pixels_.Height());
        pixels.reserve(points.size() / pointsPerPolygon);
        for (std::size_t first = 0; first + pointsPerPolygon <= points.size(); first += pointsPerPolygon) {
            const PolygonPixels &shape = Cache().Shape(points.data() + first, pointsPerPolygon, frame_.size());
            if (mask.Toggle(shape.spans)) {
                pixels.clear();
                return false;
            }
            pixels.push_back({shape.spans, shape.bounds});
        }
        return true;
    }

    // The clip region, when the frame has one, from the shown shapes.
    void FinishClip()
    {
        if (clipRegion_)
            *clipRegion_ = clip_ ? clip_->Region() : QRegion();
    }

    void Repaint(const std::vector<RepaintedPolygon> &polygons)
    {
        const PixelSource lit = Source(LitFill());
        const PixelSource unlit = Source(UnlitFill());
        for (const RepaintedPolygon &polygon : polygons)
            pixels_.Fill(polygon.pixels->spans, polygon.lit ? lit : unlit);
    }

private:
    ShapeFill LitFill() const
    {
        const bool hoverColor =
            look_.isHovered && (look_.MouseAction == maColor || look_.MouseAction == maBoth);
        if (!Present(materials_.fore) || hoverColor)
            return {FrameRgb(hoverColor ? look_.NumberForeColor1 : look_.NumberForeColor)};
        return {0, materials_.fore, look_.ForeMaterialMode};
    }

    ShapeFill UnlitFill() const
    {
        if (backPresent_)
            return {0, &materials_.shaded->shadow, look_.MaterialMode};
        return {FrameRgb(look_.NumberBackColor)};
    }

    ShapeFill BevelFill(bool light) const
    {
        if (backPresent_)
            return {0, light ? &materials_.shaded->light : &materials_.shaded->dark, look_.MaterialMode};
        return {FrameRgb(light ? LighterColor(look_.BevelColor) : DarkerColor(look_.BevelColor))};
    }

    PixelSource Source(const ShapeFill &fill)
    {
        if (!fill.material)
            return {fill.color, nullptr};
        return {0, &Sampler(*fill.material, fill.mode)};
    }

    // One sampler per material and mode in a rebuild.
    const MaterialSampler &Sampler(const QImage &material, TIAMaterialMode mode)
    {
        for (const Sampled &s : samplers_)
            if (s.key == material.cacheKey() && s.mode == mode)
                return s.sampler;
        samplers_.push_back(
            {material.cacheKey(), mode, MaterialSampler(material, mode == mmStretch, frame_.size())});
        return samplers_.back().sampler;
    }

    // The kept shapes of a list's polygons that cover a pixel, each once:
    // under the alternate rule two equal polygons cancel out, so of each
    // shape only an odd count is kept. (Cells too narrow to be apart all lie
    // on top of each other; this keeps their cost to that of one cell.) The
    // polygons the cache does not keep go into the mask straight from their
    // edges, and `intoMask` tells that some did.
    const std::vector<const PolygonPixels *> &KeptShapesOf(const PolygonList &list, ParityMask &mask,
                                                          bool &intoMask)
    {
        std::vector<const PolygonPixels *> &shapes = Cache().ListShapes();
        std::vector<PolygonAt> &notKept = Cache().NotKept();
        shapes.clear();
        notKept.clear();
        // A list with more polygons than the cache keeps is painted from the
        // mask anyway, where a kept shape saves next to nothing over its edges.
        const bool keepShapes = PolygonCount(list) <= kMaxCachedShapes;
        std::int64_t rowsCrossed = 0;
        ForEachPolygon(list, [&](const TPoint *points, std::size_t count) {
            if (keepShapes) {
                if (const PolygonPixels *shape = Cache().Kept(points, count, frame_.size())) {
                    if (!shape->spans.empty())
                        shapes.push_back(shape);
                    return;
                }
            }
            if (const std::int64_t rows = CrossingParity::RowsCrossed(points, count, frame_.size()); rows > 0) {
                notKept.push_back({points, count, 0});
                rowsCrossed += rows;
            }
        });
        ToggleNotKept(notKept, rowsCrossed, mask);
        intoMask = !notKept.empty();
        std::vector<const PolygonPixels *> &odd = Cache().OddShapes();
        odd.clear();
        std::sort(shapes.begin(), shapes.end());
        for (std::size_t i = 0; i < shapes.size();) {
            std::size_t j = i;
            while (j < shapes.size() && shapes[j] == shapes[i])
                ++j;
            if ((j - i) % 2 == 1)
                odd.push_back(shapes[i]);
            i = j;
        }
        return odd;
    }

    // Toggles the polygons into the mask from their edges, equal ones paired
    // off first when their rows add up to more than a couple of passes over
    // the frame (kMaxRowsCrossedUnpaired).
    void ToggleNotKept(std::vector<PolygonAt> &polygons, std::int64_t rowsCrossed, ParityMask &mask)
    {
        if (polygons.empty())
            return;
        const std::int64_t pixels = std::int64_t{pixels_.Width()} * pixels_.Height();
        if (rowsCrossed > 2 * pixels + kMaxRowsCrossedUnpaired) {
            for (PolygonAt &polygon : polygons)
                polygon.hash = HashOfPoints(polygon.points, polygon.count);
            KeepOddPolygons(polygons);
        }
        CrossingParity &crossings = Cache().Crossings();
        crossings.Reset(pixels_.Width(), pixels_.Height());
        for (const PolygonAt &polygon : polygons)
            crossings.Add(polygon.points, polygon.count);
        crossings.ToggleInto(mask);
    }

    // One poly-polygon region under the alternate rule, from the parity of
    // the polygons' own regions.
    void PaintPolygons(const PolygonList &list, const ShapeFill &fill, bool shown)
    {
        ParityMask &mask = Cache().Mask();
        mask.Reset(pixels_.Width(), pixels_.Height());
        bool intoMask = false;
        bool overlap = false;
        const std::vector<const PolygonPixels *> &shapes = KeptShapesOf(list, mask, intoMask);
        const bool joinsClip = clipRegion_ && shown;
        // Polygons that share no pixel fill as they are; an overlap needs the
        // parity of each pixel, and so does the clip, which takes the pixels
        // as one region, and so do shapes that were not kept.
        for (const PolygonPixels *shape : shapes)
            overlap |= mask.Toggle(shape->spans);
        const PixelSource source = Source(fill);
        if (joinsClip)
            Clip().Cover(mask);
        if (overlap || joinsClip || intoMask) {
            mask.Paint(pixels_, source);
            return;
        }
        for (const PolygonPixels *shape : shapes)
            pixels_.Fill(shape->spans, source);
    }

    // The shown pixels: the union of the shown shapes, made one region at
    // the end, since uniting the regions of large frames one by one costs
    // more than painting them.
    ParityMask &Clip()
    {
        if (!clip_) {
            clip_ = &Cache().ClipMask();
            clip_->Reset(pixels_.Width(), pixels_.Height());
        }
        return *clip_;
    }

    struct Sampled {
        qint64 key;
        TIAMaterialMode mode;
        MaterialSampler sampler;
    };

    QImage &frame_;
    FramePixels pixels_;
    const FrameLook &look_;
    const FrameMaterials &materials_;
    std::optional<QRegion> &clipRegion_;
    // Begun at first use: a new text that repaints kept pixels in plain
    // colours looks up no shape.
    PaintCache &Cache()
    {
        if (!cacheBegun_) {
            cache_->BeginFrame();
            cacheBegun_ = true;
        }
        return *cache_;
    }
    PaintCache *const cache_;
    bool cacheBegun_ = false;
    ParityMask *clip_ = nullptr;
    const bool backPresent_;
    std::list<Sampled> samplers_; // earlier samplers stay in place while one is added; empty costs nothing
};

// DrawFrame for a frame in device pixels. The painter is scaled back to the
// device's pixels, where the clip region is exact and the frame is copied
// without scaling; an explicit target keeps the frame's own ratio out of it.
void DrawDeviceFrame(QPainter &canvas, const QImage &frame, const std::optional<QRegion> &clipRegion,
                     const QRect &exposed)
{
    if (clipRegion && clipRegion->isEmpty())
        return;
    const double ratio = frame.devicePixelRatio();
    const QRect part = clipRegion ? frame.rect() : exposed.intersected(frame.rect());
    if (part.isEmpty())
        return;
    canvas.save();
    canvas.scale(1 / ratio, 1 / ratio);
    if (clipRegion)
        canvas.setClipRegion(*clipRegion, Qt::IntersectClip);
    canvas.drawImage(QRectF(part), frame, QRectF(part));
    canvas.restore();
}

// Reuses the frame's pixels when its size stays and nobody else holds them:
// the background covers every pixel anyway.
void ResetFrame(QImage &frame, const QSize &size)
{
    if (frame.size() == size && frame.format() == QImage::Format_RGB32 && frame.isDetached())
        return;
    frame = NewLargeImage(size, QImage::Format_RGB32);
}
} // namespace

TBevelOrientation BevelOrientation(std::int32_t angle)
{
    // The remainder lies within one turn of zero, so adding a turn cannot overflow.
    std::int32_t a = angle % kFullTurn;
    if (a < 0)
        a += kFullTurn;
    if (a <= 449 || a >= 3151)
        return boNear0;
    if (a <= 1350)
        return boNear90;
    if (a <= 2249)
        return boNear180;
    return boNear270;
}

QPolygon ToQPolygon(const Tpoints &points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint &p : points)
        polygon << QPoint(p.X, p.Y);
    return polygon;
}

bool PaintFrame(QImage &frame, const QSize &size, const FrameLook &look, const FrameMaterials &materials,
                const FrameShapes &shapes, std::optional<QRegion> &clipRegion, PaintCache &cache)
{
    clipRegion.reset();
    if (look.TransparentMode != tmNone)
        clipRegion.emplace();
    try {
        ResetFrame(frame, size);
        if (frame.isNull() && !size.isEmpty())
            throw std::bad_alloc();
        if (frame.isNull())
            return true;
        FrameCanvas canvas(frame, look, materials, clipRegion, &cache);
        canvas.PaintBackground();
        canvas.PaintBevel(shapes.outerBevel, look.OuterBevel);
        canvas.PaintBevel(shapes.innerBevel, look.InnerBevel);
        canvas.PaintLit(shapes.lit);
        canvas.PaintUnlit(shapes.unlit);
        canvas.FinishClip();
    } catch (const std::bad_alloc &) {
        frame = QImage();
        if (clipRegion)
            clipRegion.emplace(); // transparent: nothing shows
        // Logged for the first of a run of failures only.
        if (cache.Release())
            qWarning("TDUvadaLiquidIndicator: not enough memory for a frame of %d x %d pixels; showing the "
                     "background colour instead",
                     size.width(), size.height());
        return false;
    }
    cache.Painted();
    return true;
}

bool PolygonsApart(QImage &frame, const Tpoints &points, std::size_t pointsPerPolygon,
                   std::vector<PolygonPixels> &pixels, PaintCache &cache)
{
    pixels.clear();
    if (frame.isNull())
        return false;
    try {
        const FrameLook anyLook;
        const FrameMaterials noMaterials;
        std::optional<QRegion> noClip;
        FrameCanvas canvas(frame, anyLook, noMaterials, noClip, &cache);
        return canvas.Apart(points, pointsPerPolygon, pixels);
    } catch (const std::bad_alloc &) {
        pixels = {};
        return false;
    }
}

bool RepaintPolygons(QImage &frame, const FrameLook &look, const FrameMaterials &materials,
                     const std::vector<RepaintedPolygon> &polygons)
{
    if (frame.isNull())
        return false;
    try {
        // Kept pixels in their fills: no shape is looked up, so no cache.
        std::optional<QRegion> noClip;
        FrameCanvas canvas(frame, look, materials, noClip, nullptr);
        canvas.Repaint(polygons);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

QRect ScaledRect(const QRect &rect, double factor)
{
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor)
        .toAlignedRect();
}

void DrawFrame(QPainter &canvas, const QImage &frame, const std::optional<QRegion> &clipRegion, const QRect &exposed)
{
    const double ratio = frame.devicePixelRatio();
    if (ratio != 1) {
        DrawDeviceFrame(canvas, frame, clipRegion, ScaledRect(exposed, ratio));
        return;
    }
    if (!clipRegion) {
        // Only the exposed part: a new text exposes a few segments, and a
        // copy of them costs less than the whole frame clipped to them.
        const QRect part = exposed.intersected(frame.rect());
        if (!part.isEmpty())
            canvas.drawImage(part.topLeft(), frame, part);
        return;
    }
    if (clipRegion->isEmpty())
        return;
    canvas.save();
    canvas.setClipRegion(*clipRegion, Qt::IntersectClip);
    canvas.drawImage(0, 0, frame);
    canvas.restore();
}

} // namespace DUvada
