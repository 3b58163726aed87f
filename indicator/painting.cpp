// Every shape of the frame is a region: filled with a solid colour, or used as
// the clip through which a material laid over the whole frame is drawn, so
// the textures of background, bevels and segments line up with each other.
// Solid fills write the region's rectangles straight into the frame's scan
// lines, which gives the pixels a clipped rectangle fill would, at a fraction
// of the cost.
#include "painting.h"

#include "colors.h"
#include "regions.h"

#include <QPainter>

#include <algorithm>
#include <array>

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

QPolygon QuadPolygon(const Tpoints &bevelPoints, BevelQuad quad)
{
    QPolygon polygon(4);
    const std::size_t first = static_cast<std::size_t>(quad) * 4;
    for (int i = 0; i < 4; ++i) {
        const TPoint &p = bevelPoints[first + static_cast<std::size_t>(i)];
        polygon.setPoint(i, p.X, p.Y);
    }
    return polygon;
}

// The frame under construction and what a rebuild paints with.
class FrameCanvas
{
public:
    FrameCanvas(QImage &frame, const FrameLook &look, const FrameMaterials &materials,
                std::optional<QRegion> &clipRegion)
        : frame_(frame), look_(look), materials_(materials), clipRegion_(clipRegion),
          backPresent_(Present(materials.back) && materials.shaded != nullptr)
    {
    }

    void PaintBackground()
    {
        if (backPresent_) {
            QPainter painter(&frame_);
            FillWithMaterial(painter, *materials_.back, look_.MaterialMode, frame_.size());
        } else {
            frame_.fill(FrameRgb(look_.BackColor));
        }
    }

    void PaintBevel(const Tpoints *bevelPoints, TIABevelKind kind)
    {
        if (kind == bkNone || bevelPoints == nullptr || bevelPoints->size() < kBevelPointCount)
            return;
        const QRgb lighter = FrameRgb(LighterColor(look_.BevelColor));
        const QRgb darker = FrameRgb(DarkerColor(look_.BevelColor));
        const auto &order = kBevelPaintOrder[BevelOrientation(look_.IndicatorAngle)];
        for (std::size_t i = 0; i < order.size(); ++i) {
            const bool firstPair = i < 2;
            const bool light = firstPair == (kind == bkUP);
            const QRegion region = Platform::CreatePolygonRgn(QuadPolygon(*bevelPoints, order[i]));
            AddToClip(region);
            if (backPresent_)
                DrawThrough(region, light ? materials_.shaded->light : materials_.shaded->dark,
                            look_.MaterialMode);
            else
                FillRegion(region, light ? lighter : darker);
        }
    }

    void PaintLit(const PolygonList *lit)
    {
        if (lit == nullptr || lit->points.empty())
            return;
        const bool hoverColor =
            look_.isHovered && (look_.MouseAction == maColor || look_.MouseAction == maBoth);
        const QRegion region = Platform::CreatePolyPolygonRgn(ToQPolygons(*lit));
        AddToClip(region);
        if (!Present(materials_.fore) || hoverColor)
            FillRegion(region, FrameRgb(hoverColor ? look_.NumberForeColor1 : look_.NumberForeColor));
        else
            DrawThrough(region, *materials_.fore, look_.ForeMaterialMode);
    }

    void PaintUnlit(const PolygonList *unlit)
    {
        if (unlit == nullptr || unlit->points.empty())
            return;
        const QRegion region = Platform::CreatePolyPolygonRgn(ToQPolygons(*unlit));
        if (look_.TransparentMode == tmBackOnly)
            AddToClip(region);
        if (backPresent_)
            DrawThrough(region, materials_.shaded->shadow, look_.MaterialMode);
        else
            FillRegion(region, FrameRgb(look_.NumberBackColor));
    }

private:
    void AddToClip(const QRegion &region)
    {
        if (clipRegion_)
            *clipRegion_ += region;
    }

    void FillRegion(const QRegion &region, QRgb color)
    {
        const QRect bounds = frame_.rect();
        uchar *bits = frame_.bits();
        const qsizetype stride = frame_.bytesPerLine();
        for (const QRect &rect : region) {
            const QRect r = rect.intersected(bounds);
            if (r.isEmpty())
                continue;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
                std::fill(line + r.left(), line + r.left() + r.width(), color);
            }
        }
    }

    void DrawThrough(const QRegion &region, const QImage &material, TIAMaterialMode mode)
    {
        if (region.isEmpty())
            return;
        QPainter painter(&frame_);
        painter.setClipRegion(region);
        FillWithMaterial(painter, material, mode, frame_.size());
    }

    QImage &frame_;
    const FrameLook &look_;
    const FrameMaterials &materials_;
    std::optional<QRegion> &clipRegion_;
    const bool backPresent_;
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
    const std::size_t polygonCount =
        std::min(static_cast<std::size_t>(std::max(list.polygonCount, 0)), list.counts.size());
    polygons.reserve(static_cast<qsizetype>(polygonCount));
    std::size_t next = 0;
    for (std::size_t i = 0; i < polygonCount; ++i) {
        const std::size_t count = static_cast<std::size_t>(std::max(list.counts[i], 0));
        if (count > list.points.size() - next)
            break;
        QPolygon polygon(static_cast<qsizetype>(count));
        for (std::size_t k = 0; k < count; ++k, ++next)
            polygon.setPoint(static_cast<int>(k), list.points[next].X, list.points[next].Y);
        polygons.append(std::move(polygon));
    }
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
    FrameCanvas canvas(frame, look, materials, clipRegion);
    canvas.PaintBackground();
    canvas.PaintBevel(shapes.outerBevel, look.OuterBevel);
    canvas.PaintBevel(shapes.innerBevel, look.InnerBevel);
    canvas.PaintLit(shapes.lit);
    canvas.PaintUnlit(shapes.unlit);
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
