// The display's frame: colour schemes, materials, the rebuild, the fast path
// of a new text, and the size rules.
#include "indicatorframe.h"

#include "colors.h"
#include "glyphs.h"
#include "polygons.h"

#include <QGuiApplication>
#include <QPalette>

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


// The look's colours as written, and resolved against the palette of now.
std::array<DUvada::TColor, 5> FieldColors(const FrameLook &look)
{
    return {look.BackColor, look.BevelColor, look.NumberForeColor, look.NumberForeColor1, look.NumberBackColor};
}

std::array<DUvada::TColor, 5> PaintedColors(const FrameLook &look)
{
    std::array<DUvada::TColor, 5> colors = FieldColors(look);
    for (DUvada::TColor &color : colors)
        color = ColorToRGB(color);
    return colors;
}

// The look with its colours as they were resolved, in the order of PaintedColors.
FrameLook WithColors(FrameLook look, const std::array<DUvada::TColor, 5> &colors)
{
    look.BackColor = colors[0];
    look.BevelColor = colors[1];
    look.NumberForeColor = colors[2];
    look.NumberForeColor1 = colors[3];
    look.NumberBackColor = colors[4];
    return look;
}

// A rectangle grown to hold another, as QRect's | does, but inline: on a new
// text Qt's own is a call into a library whose code is not in the cache.
void Unite(QRect &box, const QRect &more)
{
    if (more.isEmpty())
        return;
    if (box.isEmpty()) {
        box = more;
        return;
    }
    box.setCoords(std::min(box.left(), more.left()), std::min(box.top(), more.top()),
                  std::max(box.right(), more.right()), std::max(box.bottom(), more.bottom()));
}

// The bounds of each cell's polygons; `pixels` holds perCell polygons a cell.
std::vector<QRect> CellBoxes(const std::vector<PolygonPixels> &pixels, std::size_t perCell)
{
    std::vector<QRect> boxes;
    if (perCell == 0)
        return boxes;
    boxes.resize(pixels.size() / perCell);
    for (std::size_t i = 0; i < boxes.size() * perCell; ++i)
        Unite(boxes[i / perCell], pixels[i].bounds);
    return boxes;
}

bool AnySystemColor(const std::array<DUvada::TColor, 5> &colors)
{
    return std::any_of(colors.begin(), colors.end(), IsSystemColor);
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
    LayoutInput in = GeometryInputOf();
    in.Indicatorstring.assign(fields.Indicatorstring.constData(),
                              static_cast<std::size_t>(fields.Indicatorstring.size()));
    return in;
}

LayoutInput IndicatorFrame::GeometryInputOf() const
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
    kept_.geometry = GeometryInputOf();
    kept_.look = LookOf();
    kept_.paintedColors = PaintedColors(kept_.look);
    kept_.paletteKey.reset();
    if (AnySystemColor(FieldColors(kept_.look)))
        kept_.paletteKey = QGuiApplication::palette().cacheKey();
    kept_.backMaterial = fields.BackMaterial.cacheKey();
    kept_.foreMaterial = fields.ForeMaterial.cacheKey();
    kept_.shadowMaterial = shaded_.shadow.cacheKey();
    kept_.apart.reset();
    kept_.pixels.clear();
    kept_.cellBoxes.clear();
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

std::optional<QRect> IndicatorFrame::TextChanged(std::vector<QRect> *cellBoxes)
{
    std::optional<QRect> painted;
    if (!frameStale_)
        painted = RepaintChangedCells(cellBoxes);
    if (!painted)
        Invalidate();
    return painted;
}

std::optional<QRect> IndicatorFrame::RepaintChangedCells(std::vector<QRect> *cellBoxes)
{
    if (!kept_.valid)
        return std::nullopt;
    // The frame must be the picture of the current properties, which the
    // caller checked (not stale); the comparison keeps this path honest.
    // The geometry as written, not as scaled for the device: the ratio is
    // the frame's, and no copy of the text is made.
    const FrameLook look = LookOf();
    if (!SameGeometry(GeometryInputOf(), kept_.geometry) || !SameLook(look, kept_.look) ||
        (kept_.paletteKey && *kept_.paletteKey != QGuiApplication::palette().cacheKey()) ||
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
    const auto perCell = std::size_t(polygons.polygonsPerCell);
    if (!kept_.apart) {
        kept_.apart = PolygonsApart(frameBitmap_, polygons.points, std::size_t(polygons.pointsPerPolygon), kept_.pixels);
        kept_.cellBoxes = CellBoxes(kept_.pixels, perCell);
    }
    if (!*kept_.apart)
        return std::nullopt;

    std::vector<Cell> &cells = kept_.nextCells;
    const LayoutInput &in = kept_.geometry;
    const QByteArray &text = fields.Indicatorstring;
    CellsOfText(std::string_view(text.constData(), std::size_t(text.size())), in.shape.kind, in.SignNumber, cells);
    std::vector<RepaintedPolygon> &changed = kept_.changed;
    changed.clear();
    if (cellBoxes)
        cellBoxes->clear();
    QRect changedCells;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k] == polygons.cells[k])
            continue;
        const std::uint64_t was = PatternOfCell(in.shape.kind, polygons.cells[k].glyph, polygons.cells[k].dot).lit;
        const std::uint64_t now = PatternOfCell(in.shape.kind, cells[k].glyph, cells[k].dot).lit;
        const std::uint64_t flipped = was ^ now;
        if (flipped == 0)
            continue;
        for (std::size_t i = 0; i < perCell; ++i)
            if (flipped >> i & 1)
                changed.push_back({&kept_.pixels[k * perCell + i], (now >> i & 1) != 0});
        Unite(changedCells, kept_.cellBoxes[k]);
        if (cellBoxes)
            cellBoxes->push_back(kept_.cellBoxes[k]);
    }
    // The colours as the rebuild resolved them: the palette is unchanged, and
    // resolving a system colour again costs more than the rest of a new text
    // when the caches are cold.
    if (!RepaintPolygons(frameBitmap_, WithColors(look, kept_.paintedColors), MaterialsOf(), changed))
        return std::nullopt;
    ++rebuildCount_;
    polygons.cells.swap(cells);
    lists_.stale = true;
    // The whole box of each changed cell is shown again, not just the
    // segments that changed: the cells of a row share their top and bottom,
    // so the area Qt gathers from many displays stays a few bands of
    // rectangles rather than one band per segment edge, which Qt's region
    // unions pay for on every repaint.
    return frameRatio_ == 1 ? changedCells : ScaledRect(changedCells, 1 / frameRatio_);
}

const IndicatorFrame::Lists &IndicatorFrame::RefreshedLists() const
{
    EnsureFrame();
    if (lists_.stale) {
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, kept_.geometry.shape.kind, lists_.lit, lists_.unlit);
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
