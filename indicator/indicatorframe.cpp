// The display's frame: colour schemes, materials, the rebuild, the fast path
// of a new text, and the size rules.
#include "indicatorframe.h"

#include "colors.h"
#include "glyphs.h"
#include "polygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

Q_LOGGING_CATEGORY(lcDUvadaLiquidIndicator, "duvada.liquidindicator")

namespace DUvada {
namespace {

struct SchemeColors {
    DUvada::TColor BackColor;
    DUvada::TColor BevelColor;
    DUvada::TColor NumberBackColor;
    DUvada::TColor NumberForeColor;
    DUvada::TColor NumberForeColor1;
};

// Indexed by TIAColorScheme.
constexpr std::array<SchemeColors, 7> kSchemes{{
    {0xDDDDDD, 0xDDDDDD, 0xD3D3D3, 0x363636, 0x0000FF}, // csSilver
    {0x000000, 0xDDDDDD, 0x363636, 0xDDDDDD, 0x0000FF}, // csInvSilver
    {0xFFFFFF, 0xDDDDDD, 0xFFFFFF, 0x000000, 0x0000FF}, // csWhite
    {0x000000, 0x808080, 0x000000, 0xFFFFFF, 0x0080FF}, // csBlack
    {0x000080, 0x000080, 0x400080, 0x48BFFF, 0x80FFFF}, // csPlasma
    {0x48BFFF, 0x48BFFF, 0x57A3F7, 0x000080, 0x2747FC}, // csInvPlasma
    {0xA00000, 0xA00000, 0x804000, 0xDAF376, 0x00FFFF}, // csVelmor
}};


// The look's colours resolved against the palette of now.
std::array<DUvada::TColor, 5> PaintedColors(const FrameLook &look)
{
    return {ColorToRGB(look.BackColor), ColorToRGB(look.BevelColor), ColorToRGB(look.NumberForeColor),
            ColorToRGB(look.NumberForeColor1), ColorToRGB(look.NumberBackColor)};
}

} // namespace

bool InEnumRange(const char *owner, const char *setter, unsigned value, unsigned last)
{
    if (value <= last)
        return true;
    qCDebug(lcDUvadaLiquidIndicator).nospace()
        << owner << "::" << setter << ": " << value << " is no value of the enumeration, ignored";
    return false;
}

bool AtLeastOne(const char *owner, const char *setter, std::int32_t value)
{
    if (value > 0)
        return true;
    qCDebug(lcDUvadaLiquidIndicator).nospace() << owner << "::" << setter << ": " << value << " is below 1, ignored";
    return false;
}

const IndicatorFrame &IndicatorFrame::EnsureFrame() const
{
    // A new ratio without an event (a new parent in a window on another
    // screen) is found here.
    if (frameStale_ || host_.FrameRatio() != frameRatio_)
        const_cast<IndicatorFrame *>(this)->RebuildFrame();
    return *this;
}

void IndicatorFrame::PrepareMaterials()
{
    shaded_ = DUvada::PrepareMaterials(fields.BackMaterial, fields.MaterialShadowMode);
}

// Written straight into the fields, not through an owner's setters.
void IndicatorFrame::ApplyColorScheme(TIAColorScheme scheme, const std::function<void(ColorField)> &changed)
{
    const SchemeColors &colors = kSchemes[scheme];
    const std::array<std::pair<ColorField, TColor>, 5> writes{{
        {&IndicatorFields::BackColor, colors.BackColor},
        {&IndicatorFields::BevelColor, colors.BevelColor},
        {&IndicatorFields::NumberBackColor, colors.NumberBackColor},
        {&IndicatorFields::NumberForeColor, colors.NumberForeColor},
        {&IndicatorFields::NumberForeColor1, colors.NumberForeColor1},
    }};
    for (const auto &[field, color] : writes)
        if (Store(fields.*field, color))
            changed(field);
}

LayoutInput IndicatorFrame::LayoutInputOf() const
{
    LayoutInput in;
    in.IndicatorWidth = fields.IndicatorWidth;
    in.IndicatorHeight = fields.IndicatorHeight;
    in.IndicatorAngle = fields.IndicatorAngle;
    in.IndicatorGap = fields.IndicatorGap;
    in.SignNumber = fields.SignNumber;
    in.OuterBevel = fields.OuterBevel;
    in.InnerBevel = fields.InnerBevel;
    in.OuterBevelWidth = fields.OuterBevelWidth;
    in.InnerBevelWidth = fields.InnerBevelWidth;
    in.shape.kind = fields.IndicatorKind;
    in.shape.style = fields.IndicatorStyle;
    in.shape.widthEffect = hovered && (fields.MouseAction == maWidth || fields.MouseAction == maBoth);
    in.Indicatorstring.assign(fields.Indicatorstring.constData(),
                              static_cast<std::size_t>(fields.Indicatorstring.size()));
    const QSize size = host_.FrameSize();
    in.Width = size.width();
    in.Height = size.height();
    return in;
}

FrameLook IndicatorFrame::LookOf() const
{
    FrameLook look;
    look.BackColor = fields.BackColor;
    look.BevelColor = fields.BevelColor;
    look.NumberForeColor = fields.NumberForeColor;
    look.NumberForeColor1 = fields.NumberForeColor1;
    look.NumberBackColor = fields.NumberBackColor;
    look.OuterBevel = fields.OuterBevel;
    look.InnerBevel = fields.InnerBevel;
    look.IndicatorAngle = fields.IndicatorAngle;
    look.TransparentMode = fields.TransparentMode;
    look.MouseAction = fields.MouseAction;
    look.isHovered = hovered;
    look.MaterialMode = fields.MaterialMode;
    look.ForeMaterialMode = fields.ForeMaterialMode;
    return look;
}

FrameMaterials IndicatorFrame::MaterialsOf() const
{
    return {&fields.BackMaterial, &shaded_, &fields.ForeMaterial};
}

void IndicatorFrame::RebuildFrame()
{
    ++rebuildCount_;
    frameStale_ = false;
    kept_.valid = false;
    clipRegion_.reset();
    if (fields.TransparentMode != tmNone)
        clipRegion_.emplace();
    frameRatio_ = host_.FrameRatio();
    const LayoutInput in = ScaledToDevice(LayoutInputOf(), frameRatio_);
    try {
        LayoutCells(in, kept_.polygons);
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, in.shape.kind, lists_.lit, lists_.unlit);
        lists_.stale = false;
    } catch (const std::bad_alloc &) {
        // No frame: the display shows its plain background.
        kept_.polygons = CellPolygons();
        lists_ = Lists();
        frameBitmap_ = QImage();
        qWarning("TDUvadaLiquidIndicator: not enough memory for the cells' polygons; showing the background "
                 "colour instead");
        return;
    }
    outerBevelPoints_ = OuterBevelPoints(in);
    innerBevelPoints_ = InnerBevelPoints(in);
    const bool painted = PaintFrameStages(QSize(in.Width, in.Height));
    const std::size_t keptPolygons = kept_.polygons.runStarts.size() * std::size_t(kept_.polygons.polygonsPerCell);
    if (!painted || keptPolygons > kMaxKeptCellPolygons) {
        kept_.polygons = CellPolygons();
        return;
    }
    kept_.valid = true;
    kept_.input = in;
    kept_.look = LookOf();
    kept_.paintedColors = PaintedColors(kept_.look);
    kept_.backMaterial = fields.BackMaterial.cacheKey();
    kept_.foreMaterial = fields.ForeMaterial.cacheKey();
    kept_.shadowMaterial = shaded_.shadow.cacheKey();
    kept_.apart.reset();
    kept_.pixels.clear();
}

bool IndicatorFrame::PaintFrameStages(const QSize &frameSize)
{
    const FrameLook look = LookOf();
    const FrameMaterials materials = MaterialsOf();
    const FrameShapes shapes{&outerBevelPoints_, &innerBevelPoints_, &lists_.lit, &lists_.unlit};
    // A frame beyond the limit is left empty rather than allocated.
    const bool withinLimit = std::int64_t{frameSize.width()} * frameSize.height() <= kMaxFramePixels;
    const bool painted =
        PaintFrame(frameBitmap_, withinLimit ? frameSize : QSize(0, 0), look, materials, shapes, clipRegion_);
    // Drawn 1:1 on the device's pixels (DrawFrame).
    frameBitmap_.setDevicePixelRatio(frameRatio_);
    return painted && withinLimit;
}

std::optional<QRect> IndicatorFrame::TextChanged()
{
    std::optional<QRect> painted;
    if (!frameStale_)
        painted = RepaintChangedCells();
    if (!painted)
        Invalidate();
    return painted;
}

std::optional<QRect> IndicatorFrame::RepaintChangedCells()
{
    if (!kept_.valid)
        return std::nullopt;
    // The frame must be the picture of the current properties, which the
    // caller checked (not stale); the comparison keeps this path honest.
    const LayoutInput in = ScaledToDevice(LayoutInputOf(), frameRatio_);
    const FrameLook look = LookOf();
    if (!SameGeometry(in, kept_.input) || !SameLook(look, kept_.look) ||
        PaintedColors(look) != kept_.paintedColors ||
        fields.BackMaterial.cacheKey() != kept_.backMaterial ||
        fields.ForeMaterial.cacheKey() != kept_.foreMaterial || shaded_.shadow.cacheKey() != kept_.shadowMaterial)
        return std::nullopt;
    // Shown lit polygons alone: the clip follows the text.
    if (look.TransparentMode == tmAll)
        return std::nullopt;
    CellPolygons &polygons = kept_.polygons;
    // Stacked cells share their pixels; a new text there is a rebuild, cheap
    // as the lists hold each run once.
    if (polygons.Stacked())
        return std::nullopt;
    if (!kept_.apart)
        kept_.apart = PolygonsApart(frameBitmap_, polygons.points, std::size_t(polygons.pointsPerPolygon), kept_.pixels);
    if (!*kept_.apart)
        return std::nullopt;

    std::vector<Cell> cells = CellsOfText(in.Indicatorstring, in.shape.kind, in.SignNumber);
    std::vector<RepaintedPolygon> &changed = kept_.changed;
    changed.clear();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k] == polygons.cells[k])
            continue;
        const std::uint64_t was = PatternOfCell(in.shape.kind, polygons.cells[k].glyph, polygons.cells[k].dot).lit;
        const std::uint64_t now = PatternOfCell(in.shape.kind, cells[k].glyph, cells[k].dot).lit;
        for (std::int32_t i = 0; i < polygons.polygonsPerCell; ++i)
            if ((was >> i & 1) != (now >> i & 1))
                changed.push_back(
                    {&kept_.pixels[k * std::size_t(polygons.polygonsPerCell) + std::size_t(i)], (now >> i & 1) != 0});
    }
    const std::optional<QRect> painted = RepaintPolygons(frameBitmap_, look, MaterialsOf(), changed);
    if (!painted)
        return std::nullopt;
    ++rebuildCount_;
    polygons.cells = std::move(cells);
    lists_.stale = true;
    return ScaledRect(*painted, 1 / frameRatio_);
}

const IndicatorFrame::Lists &IndicatorFrame::RefreshedLists() const
{
    EnsureFrame();
    if (lists_.stale) {
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, kept_.input.shape.kind, lists_.lit, lists_.unlit);
        lists_.stale = false;
    }
    return lists_;
}

QSize IndicatorFrame::RotatedSize() const
{
    const TurnedSize turned =
        DUvada::RotatedSize(fields.IndicatorWidth, fields.IndicatorHeight, fields.IndicatorAngle);
    return {std::min(turned.width, kMaxSide), std::min(turned.height, kMaxSide)};
}

bool IndicatorFrame::FollowsOwnerSize() const
{
    return HalfTurned() || QuarterTurned();
}

bool IndicatorFrame::HalfTurned() const
{
    const long double theta = AngleInRadians(fields.IndicatorAngle);
    return std::fabs(static_cast<double>(std::sin(theta))) < 0.0001;
}

bool IndicatorFrame::QuarterTurned() const
{
    const long double theta = AngleInRadians(fields.IndicatorAngle);
    return std::fabs(static_cast<double>(std::cos(theta))) < 0.0001;
}

QSize IndicatorFrame::MinimumSize() const
{
    const QSize natural = RotatedSize();
    if (!FollowsOwnerSize())
        return natural;
    const std::int64_t margins = 2 * std::int64_t{Margin(LayoutInputOf())};
    const auto side = [](std::int64_t pixels) {
        return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, kMaxSide));
    };
    QSize least(side(margins + fields.SignNumber), side(margins + 1));
    if (QuarterTurned())
        least.transpose();
    return least.boundedTo(natural);
}

} // namespace DUvada
