// Every shape of the frame is a region: filled with a solid colour, or used as
// the clip through which a material laid over the whole frame is drawn, so
// the textures of background, bevels and segments line up with each other.
//
// A rebuild repeats most of the work of the one before it: the same bevels,
// the same segment outlines, only lit and unlit swapped. So the region of
// each polygon and each material laid over a frame are kept from one rebuild
// to the next, and shapes are painted straight into the frame's scan lines
// (framepixels.h). Frames too large to keep laid-out copies of their
// materials draw the materials through the clip instead.
#include "painting.h"

#include "colors.h"
#include "framepixels.h"
#include "indicatorlimits.h"
#include "regions.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Indicator {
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

QRgb FrameRgb(Platform::TColor color)
{
    const Platform::TColor rgb = Platform::ColorToRGB(color);
    return qRgb(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                static_cast<int>((rgb >> 16) & 0xFFu));
}

bool Present(const QImage *material)
{
    return material != nullptr && MaterialPresent(*material);
}

// Writes the points into a polygon, reusing its storage.
const QPolygon &AsPolygon(QPolygon &scratch, const TPoint *points, std::size_t count)
{
    scratch.resize(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        scratch.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
    return scratch;
}

// A polygon's region, and its pixels as spans.
struct PolygonShape {
    QRegion region;
    Spans spans;
};

// What one rebuild leaves for the next: the shapes of the polygons seen
// lately, and the materials laid over a frame. Bounded: emptied when full.
class PaintCache
{
public:
    // Trims what has grown too much; only here, so that what a rebuild takes
    // from the cache stays valid until it ends.
    void BeginFrame()
    {
        if (shapes_.size() > kMaxCachedShapes)
            shapes_.clear();
        if (layerPixels_ > kMaxCachedLayerPixels)
            ClearLayers();
    }

    // Valid until the next BeginFrame.
    const PolygonShape &Shape(const TPoint *points, std::size_t count)
    {
        key_.assign(points, points + count);
        auto found = shapes_.find(key_);
        if (found != shapes_.end())
            return found->second;
        QRegion region = Platform::CreatePolygonRgn(AsPolygon(scratch_, points, count));
        Spans spans = SpansOf(region);
        return shapes_.emplace(key_, PolygonShape{std::move(region), std::move(spans)}).first->second;
    }

    // The material drawn over a whole frame of the size, with nothing clipped.
    // Valid until the next BeginFrame.
    const QImage &MaterialLayer(const QImage &material, TIAMaterialMode mode, const QSize &size)
    {
        for (const Layer &layer : layers_)
            if (layer.key == material.cacheKey() && layer.mode == mode && layer.image.size() == size)
                return layer.image;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            FillWithMaterial(painter, material, mode, size);
        }
        layerPixels_ += qint64{size.width()} * size.height();
        layers_.push_back({material.cacheKey(), mode, std::move(image)});
        return layers_.back().image;
    }

    ParityMask &Mask() { return mask_; }
    std::vector<const PolygonShape *> &ListShapes() { return listShapes_; }

private:
    void ClearLayers()
    {
        layers_.clear();
        layerPixels_ = 0;
    }

    // FNV-1a over the coordinates.
    struct PointsHash {
        std::size_t operator()(const Tpoints &points) const
        {
            std::uint64_t hash = 14695981039346656037ull;
            for (const TPoint &p : points)
                for (const std::int32_t v : {p.X, p.Y})
                    hash = (hash ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
            return static_cast<std::size_t>(hash);
        }
    };

    struct Layer {
        qint64 key;
        TIAMaterialMode mode;
        QImage image;
    };

    std::unordered_map<Tpoints, PolygonShape, PointsHash> shapes_; // nodes stay put as others are added
    std::deque<Layer> layers_; // a deque keeps earlier layers in place while one is added
    qint64 layerPixels_ = 0;
    ParityMask mask_;
    std::vector<const PolygonShape *> listShapes_;
    Tpoints key_;
    QPolygon scratch_;
};

// The thread's cache, kept while a PaintCacheHolder of the thread lives.
struct ThreadCache {
    std::unique_ptr<PaintCache> cache;
    int holders = 0;
};
thread_local ThreadCache threadCache;

PaintCache &CacheOfThisThread()
{
    if (!threadCache.cache)
        threadCache.cache = std::make_unique<PaintCache>();
    return *threadCache.cache;
}

// Calls visit(points, count) for each polygon of the list: the first
// polygonCount entries of counts, as far as the points reach.
template <typename Visit> void ForEachPolygon(const PolygonList &list, Visit visit)
{
    const std::size_t polygonCount =
        std::min(static_cast<std::size_t>(std::max(list.polygonCount, 0)), list.counts.size());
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
    FrameCanvas(QImage &frame, const FrameLook &look, const FrameMaterials &materials,
                std::optional<QRegion> &clipRegion)
        : frame_(frame), pixels_(frame), look_(look), materials_(materials), clipRegion_(clipRegion),
          cache_(CacheOfThisThread()), backPresent_(Present(materials.back) && materials.shaded != nullptr),
          layered_(qint64{frame.width()} * frame.height() <= kMaxLayerPixels)
    {
        cache_.BeginFrame();
    }

    void PaintBackground()
    {
        if (!backPresent_) {
            frame_.fill(FrameRgb(look_.BackColor));
        } else if (!layered_) {
            QPainter painter(&frame_);
            FillWithMaterial(painter, *materials_.back, look_.MaterialMode, frame_.size());
        } else {
            const PixelSource source = Source({0, materials_.back, look_.MaterialMode});
            for (int y = 0; y < pixels_.Height(); ++y)
                pixels_.Fill(Span{y, 0, pixels_.Width()}, source);
        }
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
            const PolygonShape &shape = cache_.Shape(quad, 4);
            AddToClip(shape.region);
            const ShapeFill &fill = firstPair == (kind == bkUP) ? lighter : darker;
            if (fill.material && !layered_)
                DrawThrough(shape.region, fill);
            else
                pixels_.Fill(shape.spans, Source(fill));
        }
    }

    void PaintLit(const PolygonList *lit)
    {
        if (lit == nullptr || lit->points.empty())
            return;
        const bool hoverColor =
            look_.isHovered && (look_.MouseAction == maColor || look_.MouseAction == maBoth);
        if (!Present(materials_.fore) || hoverColor)
            PaintPolygons(*lit, {FrameRgb(hoverColor ? look_.NumberForeColor1 : look_.NumberForeColor)},
                          true);
        else
            PaintPolygons(*lit, {0, materials_.fore, look_.ForeMaterialMode}, true);
    }

    void PaintUnlit(const PolygonList *unlit)
    {
        if (unlit == nullptr || unlit->points.empty())
            return;
        const ShapeFill fill = backPresent_ ? ShapeFill{0, &materials_.shaded->shadow, look_.MaterialMode}
                                            : ShapeFill{FrameRgb(look_.NumberBackColor)};
        PaintPolygons(*unlit, fill, look_.TransparentMode == tmBackOnly);
    }

private:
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
        return {0, &cache_.MaterialLayer(*fill.material, fill.mode, frame_.size())};
    }

    void DrawThrough(const QRegion &region, const ShapeFill &fill)
    {
        if (region.isEmpty())
            return;
        QPainter painter(&frame_);
        painter.setClipRegion(region);
        FillWithMaterial(painter, *fill.material, fill.mode, frame_.size());
    }

    // One poly-polygon region under the alternate rule. When the region joins
    // the clip, or clips a material drawn whole, the platform builds it;
    // otherwise only its pixels are needed, and the parity of the polygons'
    // own regions gives them.
    void PaintPolygons(const PolygonList &list, const ShapeFill &fill, bool shown)
    {
        const bool drawThrough = fill.material && !layered_;
        if ((clipRegion_ && shown) || drawThrough) {
            const QRegion region = Platform::CreatePolyPolygonRgn(ToQPolygons(list));
            if (shown)
                AddToClip(region);
            if (drawThrough)
                DrawThrough(region, fill);
            else
                pixels_.Fill(SpansOf(region), Source(fill));
            return;
        }
        // Polygons that share no pixel fill as they are; only an overlap
        // needs the parity of each pixel.
        ParityMask &mask = cache_.Mask();
        mask.Reset(pixels_.Width(), pixels_.Height());
        std::vector<const PolygonShape *> &shapes = cache_.ListShapes();
        shapes.clear();
        bool overlap = false;
        ForEachPolygon(list, [&](const TPoint *points, std::size_t count) {
            shapes.push_back(&cache_.Shape(points, count));
            overlap |= mask.Toggle(shapes.back()->spans);
        });
        const PixelSource source = Source(fill);
        if (overlap) {
            mask.Paint(pixels_, source);
            return;
        }
        for (const PolygonShape *shape : shapes)
            pixels_.Fill(shape->spans, source);
    }

    void AddToClip(const QRegion &region)
    {
        if (clipRegion_)
            *clipRegion_ += region;
    }

    QImage &frame_;
    FramePixels pixels_;
    const FrameLook &look_;
    const FrameMaterials &materials_;
    std::optional<QRegion> &clipRegion_;
    PaintCache &cache_;
    const bool backPresent_;
    const bool layered_;
};

// Reuses the frame's pixels when its size stays and nobody else holds them:
// the background covers every pixel anyway.
void ResetFrame(QImage &frame, const QSize &size)
{
    if (frame.size() == size && frame.format() == QImage::Format_RGB32 && frame.isDetached())
        return;
    frame = QImage(size, QImage::Format_RGB32);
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

QList<QPolygon> ToQPolygons(const PolygonList &list)
{
    QList<QPolygon> polygons;
    ForEachPolygon(list, [&polygons](const TPoint *points, std::size_t count) {
        QPolygon polygon;
        polygons.append(AsPolygon(polygon, points, count));
    });
    return polygons;
}

void PaintFrame(QImage &frame, const QSize &size, const FrameLook &look, const FrameMaterials &materials,
                const FrameShapes &shapes, std::optional<QRegion> &clipRegion)
{
    clipRegion.reset();
    if (look.TransparentMode != tmNone)
        clipRegion.emplace();
    ResetFrame(frame, size);
    if (frame.isNull())
        return;
    const PaintCacheHolder thisCall; // with no other holder, the cache goes when the call ends
    FrameCanvas canvas(frame, look, materials, clipRegion);
    canvas.PaintBackground();
    canvas.PaintBevel(shapes.outerBevel, look.OuterBevel);
    canvas.PaintBevel(shapes.innerBevel, look.InnerBevel);
    canvas.PaintLit(shapes.lit);
    canvas.PaintUnlit(shapes.unlit);
}

PaintCacheHolder::PaintCacheHolder()
{
    ++threadCache.holders;
}

PaintCacheHolder::~PaintCacheHolder()
{
    if (--threadCache.holders == 0)
        threadCache.cache.reset();
}

bool PaintCacheHeld()
{
    return threadCache.cache != nullptr;
}

void DrawFrame(QPainter &canvas, const QImage &frame, const std::optional<QRegion> &clipRegion)
{
    if (!clipRegion) {
        canvas.drawImage(0, 0, frame);
        return;
    }
    if (clipRegion->isEmpty())
        return;
    canvas.save();
    canvas.setClipRegion(*clipRegion, Qt::IntersectClip);
    canvas.drawImage(0, 0, frame);
    canvas.restore();
}

} // namespace Indicator
