/*
 * Paints a display's frame pixel by pixel from the widget's properties and the point lists in its
 * private state. Paint runs a Painter once: it prepares the material layers, fills the background,
 * then lays the outer bevel, the inner bevel, the lit and the unlit shapes over it, each
 * overwriting what is below. A shape's points go through ScanConvert, those of the lit and unlit
 * shapes first through PolygonsOf, and become a PixelMask; that mask says which pixels to fill
 * and, in a transparent mode, what joins the clip.
 */
#include "referencepainter.h"

#include "colors.h"
#include "duvadaliquidindicator_p.h"

#include <QPainter>

#include <algorithm>
#include <array>

using namespace DUvada;

namespace Reference {
namespace {

#if defined(__SIZEOF_INT128__)
using Wide = __int128; // the products of two 32-bit differences need more than 64 bits
#else
#error "the reference painter needs 128-bit integers"
#endif

// The first column at or right of where the edge lo-hi (lo.Y < hi.Y) crosses
// row y: the ceiling of the exact crossing.
Wide CrossingColumn(TPoint lo, TPoint hi, std::int64_t y)
{
    // Positive by the precondition, which the rounding below relies on.
    const Wide dy = Wide{hi.Y} - lo.Y;
    const Wide numerator = Wide{lo.X} * dy + (Wide{y} - lo.Y) * (Wide{hi.X} - lo.X);
    Wide column = numerator / dy; // truncates toward zero
    // Division has already rounded a negative quotient up, so only a positive remainder needs the
    // step. From (0,0) to (5,2), row 1 gives 5 / 2 = 2, raised to 3; to (-5,2) it gives -2, which
    // is already the ceiling of -2.5.
    if (column * dy < numerator)
        ++column;
    return column;
}

// Every channel of a plain RGB colour (0x00BBGGRR) moved by the amount, clamped.
DUvada::TColor Shade(DUvada::TColor color, int amount)
{
    const std::uint32_t rgb = DUvada::ColorToRGB(color).value();
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each channel is taken out and clamped alone, so that no carry reaches its neighbour:
        // 0xF0 + 32 stops at 255.
        const int channel = static_cast<int>((rgb >> shift) & 0xFFu);
        result |= static_cast<std::uint32_t>(std::clamp(channel + amount, 0, 255)) << shift;
    }
    return result;
}

QRgb ToQRgb(DUvada::TColor color)
{
    // Red sits in the low byte here but in the third byte of a QRgb, so the channels are passed by
    // name: 0x000000FF becomes opaque red, 0xFFFF0000.
    const std::uint32_t rgb = DUvada::ColorToRGB(color).value();
    return qRgb(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

bool Present(const QImage &material)
{
    return material.width() > 0 && material.height() > 0;
}

// The material's colours without alpha, every channel moved by the amount.
QImage OpaqueShaded(const QImage &material, int amount)
{
    QImage result(material.size(), QImage::Format_RGB32);
    for (int y = 0; y < material.height(); ++y)
        for (int x = 0; x < material.width(); ++x) {
            // pixel() gives a colour for any image format, palettes included. Its alpha is
            // dropped, not blended.
            const QRgb p = material.pixel(x, y);
            result.setPixel(x, y,
                            qRgb(std::clamp(qRed(p) + amount, 0, 255), std::clamp(qGreen(p) + amount, 0, 255),
                                 std::clamp(qBlue(p) + amount, 0, 255)));
        }
    return result;
}

// The material over a whole frame: stretched to it, or tiled from its
// top-left corner, columns outer and rows inner.
QImage MaterialLayer(const QImage &opaque, TIAMaterialMode mode, QSize frame)
{
    QImage layer(frame, QImage::Format_RGB32);
    layer.fill(Qt::black);
    QPainter painter(&layer);
    if (mode == mmStretch) {
        painter.drawImage(QRect(QPoint(0, 0), frame), opaque);
        return layer;
    }
    const int mw = opaque.width();
    const int mh = opaque.height();
    // The <= adds a tile for the part left over: a frame 10 wide with a tile of 4 draws at 0, 4
    // and 8, the last one cut. When the width divides evenly, the extra tile falls outside. The
    // material must not be empty, or the division fails.
    for (int c = 0; c <= frame.width() / mw; ++c)
        for (int r = 0; r <= frame.height() / mh; ++r)
            painter.drawImage(QPoint(c * mw, r * mh), opaque);
    return layer;
}

// What a shape is filled with: a colour, or a layer of a material.
struct Fill {
    // Used only while layer is null. The layer is not owned and must be as large as the frame,
    // since Put reads it at the frame's own coordinates.
    QRgb color = 0;
    const QImage *layer = nullptr;
};

class Painter
{
public:
    explicit Painter(const TDUvadaLiquidIndicator &widget)
        : widget_(widget), state_(IndicatorState(widget)), size_(widget.size()),
          frame_{QImage(size_, QImage::Format_RGB32), std::nullopt}
    {
        // Without a clip, AddToClip does nothing, and the whole frame counts.
        if (widget.TransparentMode() != tmNone)
            frame_.clip = PixelMask(size_);
    }

    Frame Run()
    {
        // A widget without area gives a null image, but in a transparent mode still a clip.
        if (size_.isEmpty())
            return {QImage(), frame_.clip};
        // Must come first: BackPresent and PaintLit decide between colour and material by whether
        // a layer exists.
        PrepareMaterials();
        PaintBackground();
        PaintBevel(state_.outerBevelPoints(), widget_.OuterBevel());
        PaintBevel(state_.innerBevelPoints(), widget_.InnerBevel());
        PaintLit();
        PaintUnlit();
        return frame_;
    }

private:
    // The shaded copies of the back material, and every layer, for this frame.
    void PrepareMaterials()
    {
        if (Present(widget_.BackMaterial())) {
            const QImage &back = widget_.BackMaterial();
            // Shades the material under the unlit shapes only; any mode other than dark or light
            // leaves it as it is.
            const int shadow = widget_.MaterialShadowMode() == msmDark    ? -32
                               : widget_.MaterialShadowMode() == msmLight ? 32
                                                                          : 0;
            backLayer_ = MaterialLayer(OpaqueShaded(back, 0), widget_.MaterialMode(), size_);
            darkLayer_ = MaterialLayer(OpaqueShaded(back, -64), widget_.MaterialMode(), size_);
            lightLayer_ = MaterialLayer(OpaqueShaded(back, 64), widget_.MaterialMode(), size_);
            shadowLayer_ = MaterialLayer(OpaqueShaded(back, shadow), widget_.MaterialMode(), size_);
        }
        if (Present(widget_.ForeMaterial()))
            foreLayer_ = MaterialLayer(OpaqueShaded(widget_.ForeMaterial(), 0), widget_.ForeMaterialMode(), size_);
    }

    bool BackPresent() const { return !backLayer_.isNull(); }

    void PaintBackground()
    {
        // Gives every pixel its first value, as the image's memory starts out undefined. It does
        // not add to the clip, so in a transparent mode the background alone shows nowhere.
        FillAll(BackPresent() ? Fill{0, &backLayer_} : Fill{ToQRgb(widget_.BackColor()), nullptr});
    }

    // Quads in the order of the ring's points: top, left, bottom, right.
    enum Quad { qTop, qLeft, qBottom, qRight };

    static std::array<Quad, 4> PaintOrder(std::int32_t angle)
    {
        // The second remainder folds negative angles into 0 to 3599: -450 becomes 3150, which
        // belongs to the last order, since the first begins again only at 3151.
        const std::int64_t a = ((std::int64_t{angle} % 3600) + 3600) % 3600;
        if (a <= 449 || a >= 3151)
            return {qTop, qLeft, qBottom, qRight};
        if (a <= 1350)
            return {qTop, qRight, qLeft, qBottom};
        if (a <= 2249)
            return {qBottom, qRight, qTop, qLeft};
        return {qLeft, qBottom, qRight, qTop};
    }

    void PaintBevel(const Tpoints &ring, TIABevelKind kind)
    {
        if (kind == bkNone)
            return;
        // The plain colour moves by 32, while the material's layers were moved by 64.
        const Fill lighter = BackPresent() ? Fill{0, &lightLayer_} : Fill{ToQRgb(Shade(widget_.BevelColor(), 32))};
        const Fill darker = BackPresent() ? Fill{0, &darkLayer_} : Fill{ToQRgb(Shade(widget_.BevelColor(), -32))};
        const std::array<Quad, 4> order = PaintOrder(widget_.IndicatorAngle());
        for (int i = 0; i < 4; ++i) {
            // The ring holds four points for each quad, in the order of Quad, so 16 in all;
            // qBottom starts at point 8.
            const auto first = ring.begin() + order[i] * 4;
            // Each quad is converted alone: where two overlap, the later one covers the earlier
            // instead of cancelling it by parity.
            const PixelMask shape = ScanConvert({std::vector<TPoint>(first, first + 4)}, size_);
            AddToClip(shape);
            // The first pair faces the light: lighter on a raised bevel.
            const bool light = (i < 2) == (kind == bkUP);
            // For any kind but bkUP the pairs swap, and the first two quads get the darker fill.
            // PaintOrder thus settles the lighting as well as the overlap.
            FillShape(shape, light ? lighter : darker);
        }
    }

    void PaintLit()
    {
        if (state_.litPoints().empty())
            return;
        const bool hoverColor = state_.isHovered() &&
                                (widget_.MouseAction() == maColor || widget_.MouseAction() == maBoth);
        // All lit polygons go into one conversion, so a pixel inside two of them is left out.
        const PixelMask shape = ScanConvert(
            PolygonsOf(state_.litPoints(), state_.litCounts(), state_.litPolygonCount()), size_);
        AddToClip(shape);
        // The hover colour wins over a fore material, which comes back once the mouse has left.
        if (foreLayer_.isNull() || hoverColor)
            FillShape(shape, {ToQRgb(hoverColor ? widget_.NumberForeColor1() : widget_.NumberForeColor())});
        else
            FillShape(shape, {0, &foreLayer_});
    }

    void PaintUnlit()
    {
        if (state_.unlitPoints().empty())
            return;
        const PixelMask shape = ScanConvert(
            PolygonsOf(state_.unlitPoints(), state_.unlitCounts(), state_.unlitPolygonCount()), size_);
        // In the other transparent modes the unlit shapes are still painted into the image, but
        // only parts that some other shape has put into the clip show.
        if (widget_.TransparentMode() == tmBackOnly)
            AddToClip(shape);
        FillShape(shape, BackPresent() ? Fill{0, &shadowLayer_} : Fill{ToQRgb(widget_.NumberBackColor())});
    }

    void AddToClip(const PixelMask &shape)
    {
        if (frame_.clip)
            frame_.clip->unite(shape);
    }

    void FillAll(const Fill &fill)
    {
        for (int y = 0; y < size_.height(); ++y)
            for (int x = 0; x < size_.width(); ++x)
                Put(x, y, fill);
    }

    void FillShape(const PixelMask &shape, const Fill &fill)
    {
        for (int y = 0; y < size_.height(); ++y)
            for (int x = 0; x < size_.width(); ++x)
                if (shape.at(x, y))
                    Put(x, y, fill);
    }

    void Put(int x, int y, const Fill &fill)
    {
        // The casts hold because the frame and the layers are all Format_RGB32, one QRgb for each
        // pixel; another format for either would break them.
        const QRgb rgb = fill.layer ? reinterpret_cast<const QRgb *>(fill.layer->constScanLine(y))[x] : fill.color;
        reinterpret_cast<QRgb *>(frame_.image.scanLine(y))[x] = rgb;
    }

    const TDUvadaLiquidIndicator &widget_;
    const TDUvadaLiquidIndicatorPrivate &state_;
    // Must stay declared before frame_, whose image is built from it: members are initialised in
    // the order of their declaration.
    const QSize size_;
    Frame frame_;
    QImage backLayer_, darkLayer_, lightLayer_, shadowLayer_, foreLayer_;
};

} // namespace

void PixelMask::unite(const PixelMask &other)
{
    // Both masks must be of the same frame size, as the other is read at this one's indices.
    for (std::size_t i = 0; i < bits_.size(); ++i)
        bits_[i] = bits_[i] || other.bits_[i];
}

PixelMask ScanConvert(const Polygons &polygons, QSize frame)
{
    // For each row of the frame, the columns from which the parity flips:
    // where an edge crosses the row, cut to 0..width.
    std::vector<std::vector<std::int64_t>> toggles(static_cast<std::size_t>(frame.height()));
    // The edges of all polygons flip the same rows, which makes the fill even-odd over the whole
    // set. A square from (1,1) to (4,3) puts 1 and 4 on rows 1 and 2, so columns 1 to 3 are set.
    for (const std::vector<TPoint> &polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            TPoint lo = polygon[i];
            TPoint hi = polygon[(i + 1) % polygon.size()];
            if (lo.Y > hi.Y)
                std::swap(lo, hi);
            // The edge counts on rows lo.Y <= y < hi.Y.
            const std::int64_t top = std::max<std::int64_t>(lo.Y, 0);
            // Leaving out hi.Y counts a corner shared by two edges once, and skips level edges,
            // whose dy would be zero. The cut to the frame keeps the index in range. A crossing
            // left of the frame is moved to column 0, where it still flips the parity; one to the
            // right goes to the width, which no column reaches.
            const std::int64_t bottom = std::min<std::int64_t>(hi.Y, frame.height());
            for (std::int64_t y = top; y < bottom; ++y)
                toggles[static_cast<std::size_t>(y)].push_back(
                    static_cast<std::int64_t>(std::clamp<Wide>(CrossingColumn(lo, hi, y), 0, frame.width())));
        }
    }
    PixelMask mask(frame);
    for (int y = 0; y < frame.height(); ++y) {
        std::vector<std::int64_t> &row = toggles[static_cast<std::size_t>(y)];
        std::sort(row.begin(), row.end());
        bool inside = false;
        std::size_t next = 0;
        for (int x = 0; x < frame.width(); ++x) {
            // A loop, not a single test, since several edges may cross at one column: two flips at
            // 3 cancel out.
            while (next < row.size() && row[next] <= x) {
                inside = !inside;
                ++next;
            }
            mask.set(x, y, inside);
        }
    }
    return mask;
}

Polygons PolygonsOf(const Tpoints &points, const Tintegers &counts, std::int32_t polygonCount)
{
    Polygons polygons;
    std::size_t next = 0;
    for (std::int32_t i = 0; i < polygonCount && static_cast<std::size_t>(i) < counts.size(); ++i) {
        // A negative count is taken as 0 and gives an empty polygon, which has no edges.
        const std::size_t count = static_cast<std::size_t>(std::max(counts[static_cast<std::size_t>(i)], 0));
        // Stops at the first polygon the points cannot fill, dropping the later ones too: counts 3
        // and 4 with 6 points give only the first. next never passes the size, so the subtraction
        // cannot wrap.
        if (count > points.size() - next)
            break;
        polygons.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(next),
                              points.begin() + static_cast<std::ptrdiff_t>(next + count));
        next += count;
    }
    return polygons;
}

Frame Paint(const TDUvadaLiquidIndicator &widget)
{
    // Each call has its own Painter, so nothing carries over from one frame to the next.
    return Painter(widget).Run();
}

} // namespace Reference
