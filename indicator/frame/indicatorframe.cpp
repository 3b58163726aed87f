// The display's frame: the checks of written values, colour schemes,
// materials, the key and the rebuild of a frame, and the size rules. The fast
// path of a new text is in newtext.cpp.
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

// Turns the properties, hover state, host size, pixel ratio and palette into a painted frame.
// Readers go through EnsureFrame, which calls RebuildFrame when the frame is stale or the host's
// ratio has moved. RebuildFrame takes a FrameKey, derives the geometry and the look from it, lays
// out the cells, splits them into lit and unlit polygons and paints. When that succeeds, the key,
// look and polygons stay in kept_ for reuse. The text is left out of the key, so SameFrame can
// hold across a change of text.
Q_LOGGING_CATEGORY(lcDUvadaLiquidIndicator, "duvada.liquidindicator")

namespace DUvada {
namespace {

// The rows of kSchemes fill these by position, and as all five share one type a swapped pair would
// still compile. The order differs from that of LookColors. Values are 0xBBGGRR: 0x0000FF is pure
// red, 0xA00000 a blue of 160.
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


// The look's colours, in the order of ResolvedColors.
std::array<TColor *, 5> LookColors(FrameLook &look)
{
    // The pointers lead into the caller's look, so they hold only as long as it does.
    return {&look.BackColor, &look.BevelColor, &look.NumberForeColor, &look.NumberForeColor1, &look.NumberBackColor};
}

// Decides whether the palette becomes part of the key. A colour left out of this test could change
// with the theme while the key still compared equal.
bool AnySystemColor(const IndicatorFields &fields)
{
    return IsSystemColor(fields.BackColor) || IsSystemColor(fields.BevelColor) ||
           IsSystemColor(fields.NumberForeColor) || IsSystemColor(fields.NumberForeColor1) ||
           IsSystemColor(fields.NumberBackColor);
}

// Pictures are the same input when they are the same picture.
bool SameInput(const QImage &a, const QImage &b)
{
    // Copies of a QImage share one cache key until one is modified, so no pixels are read. Equal
    // pictures loaded separately count as different, which at worst costs a rebuild.
    return a.cacheKey() == b.cacheKey();
}
// For the other field types; a QImage picks the overload above, because a non-template function
// wins over an equally good template.
template <typename T> bool SameInput(const T &a, const T &b)
{
    return a == b;
}

} // namespace

// The value comes as 64 bits, so a 32-bit property or an enumeration fits without narrowing. A
// refusal is only logged and reported by the result; the caller must then leave the field alone.
// With a last value of 6, 0 and 6 pass while -1 and 7 are refused.
bool PassesCheck(const char *owner, const PropertyInfo &info, std::int64_t value)
{
    switch (info.check.kind) {
    case PropertyCheck::None:
        return true;
    case PropertyCheck::AtLeastOne:
        if (value > 0)
            return true;
        qCDebug(lcDUvadaLiquidIndicator).nospace()
            << owner << "::" << info.setter << ": " << value << " is below 1, ignored";
        return false;
    case PropertyCheck::Enumeration:
        if (value >= 0 && value <= std::int64_t{info.check.last})
            return true;
        qCDebug(lcDUvadaLiquidIndicator).nospace()
            << owner << "::" << info.setter << ": " << value << " is no value of the enumeration, ignored";
        return false;
    }
    // Reached only if kind holds none of the listed values; the write is then refused.
    return false;
}

bool SameFrame(const FrameKey &a, const FrameKey &b)
{
    // Every row of the table but the text: a property added there is part
    // of the key by itself.
#define DUVADA_SAME_INPUT(field, qt, Type, init, check, effects) \
    &&(((effects)&kText) != 0 || SameInput(a.fields.field, b.fields.field))
    // Each table row expands to one more && term. A row flagged kText gives a term that is true
    // whatever the field holds.
    return a.hovered == b.hovered && a.size == b.size && a.ratio == b.ratio &&
           a.paletteKey == b.paletteKey DUVADA_INDICATOR_PROPERTIES(DUVADA_SAME_INPUT);
#undef DUVADA_SAME_INPUT
}

QPalette IndicatorFrame::Host::FramePalette() const
{
    return QGuiApplication::palette();
}

const IndicatorFrame &IndicatorFrame::EnsureFrame() const
{
    // A new ratio without an event (a new parent in a window on another
    // screen) is found here.
    if (frameStale_ || host_.FrameRatio() != frameRatio_)
        const_cast<IndicatorFrame *>(this)->RebuildFrame();
    // No second rebuild follows at an unchanged ratio: RebuildFrame clears frameStale_ and stores
    // the ratio it got from the same host call.
    return *this;
}

void IndicatorFrame::PrepareMaterials()
{
    // Qualified because the member's own name would otherwise hide the free function.
    shaded_ = DUvada::PrepareMaterials(fields.BackMaterial, fields.MaterialShadowMode);
}

// Written straight into the fields, not through an owner's setters.
void IndicatorFrame::ApplyColorScheme(TIAColorScheme scheme, const std::function<void(PropertyId)> &changed)
{
    // The scheme indexes the table directly, so it must be one of the seven rows, 0 to 6.
    const SchemeColors &colors = kSchemes[scheme];
    const std::array<std::tuple<PropertyId, TColor IndicatorFields::*, TColor>, 5> writes{{
        {PropertyId::BackColor, &IndicatorFields::BackColor, colors.BackColor},
        {PropertyId::BevelColor, &IndicatorFields::BevelColor, colors.BevelColor},
        {PropertyId::NumberBackColor, &IndicatorFields::NumberBackColor, colors.NumberBackColor},
        {PropertyId::NumberForeColor, &IndicatorFields::NumberForeColor, colors.NumberForeColor},
        {PropertyId::NumberForeColor1, &IndicatorFields::NumberForeColor1, colors.NumberForeColor1},
    }};
    // Only colours that really change are reported. Each report comes right after its own write,
    // so a callback for BackColor can still see the previous scheme's NumberForeColor.
    for (const auto &[id, field, color] : writes)
        if (Store(fields.*field, color))
            changed(id);
}

QColor IndicatorFrame::Resolved(TColor color) const
{
    return ToQColor(color, host_.FramePalette());
}

FrameKey IndicatorFrame::KeyOf() const
{
    // The text field keeps its default here, so keys taken before and after a new text are equal
    // if nothing else moved. Pictures are copied with their cache keys, which lets SameInput
    // recognise them later.
    FrameKey key;
#define DUVADA_KEY_FIELD(field, qt, Type, init, check, effects) \
    if constexpr (((effects)&kText) == 0)                        \
        key.fields.field = fields.field;
    DUVADA_INDICATOR_PROPERTIES(DUVADA_KEY_FIELD)
#undef DUVADA_KEY_FIELD
    key.hovered = hovered;
    key.size = host_.FrameSize();
    key.ratio = host_.FrameRatio();
    // With plain colours only, paletteKey keeps its default, and a theme change leaves the key as
    // it was.
    if (AnySystemColor(fields))
        key.paletteKey = host_.FramePalette().cacheKey();
    return key;
}

LayoutInput IndicatorFrame::LayoutInputOf(const FrameKey &key)
{
    const IndicatorFields &fields = key.fields;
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
    // Hovering alters the geometry only under maWidth or maBoth; for other mouse actions it
    // reaches the look alone.
    in.shape.widthEffect = key.hovered && (fields.MouseAction == maWidth || fields.MouseAction == maBoth);
    in.Width = key.size.width();
    in.Height = key.size.height();
    return in;
}

FrameLook IndicatorFrame::LookOf(const FrameKey &key, const QPalette &palette)
{
    const IndicatorFields &fields = key.fields;
    FrameLook look;
    look.BackColor = fields.BackColor;
    look.BevelColor = fields.BevelColor;
    look.NumberForeColor = fields.NumberForeColor;
    look.NumberForeColor1 = fields.NumberForeColor1;
    look.NumberBackColor = fields.NumberBackColor;
    // Resolved in place, so from here on the look holds plain RGB and no longer follows the
    // palette.
    for (TColor *color : LookColors(look))
        *color = ColorToRGB(*color, palette);
    look.OuterBevel = fields.OuterBevel;
    look.InnerBevel = fields.InnerBevel;
    look.IndicatorAngle = fields.IndicatorAngle;
    look.TransparentMode = fields.TransparentMode;
    look.MouseAction = fields.MouseAction;
    look.isHovered = key.hovered;
    look.MaterialMode = fields.MaterialMode;
    look.ForeMaterialMode = fields.ForeMaterialMode;
    return look;
}

LayoutInput IndicatorFrame::LayoutInputOf() const
{
    // A key carries no text, so it is added here from the live fields.
    LayoutInput in = LayoutInputOf(KeyOf());
    in.Indicatorstring.assign(fields.Indicatorstring.constData(),
                              static_cast<std::size_t>(fields.Indicatorstring.size()));
    return in;
}

FrameMaterials IndicatorFrame::MaterialsOf() const
{
    // Pointers to this object's own members, not copies: they are for immediate use while
    // painting.
    return {&fields.BackMaterial, &shaded_, &fields.ForeMaterial};
}

void IndicatorFrame::RebuildFrame()
{
    ++rebuildCount_;
    frameStale_ = false;
    // Cleared before any work, so that each early return below leaves nothing marked as reusable.
    kept_.valid = false;
    clipRegion_.reset();
    if (fields.TransparentMode != tmNone)
        clipRegion_.emplace();
    FrameKey key = KeyOf();
    frameRatio_ = key.ratio;
    LayoutInput geometry = LayoutInputOf(key);
    // geometry stays in logical pixels and without text, to be kept beside the key; in gets the
    // text and is then scaled to device pixels for layout and painting.
    LayoutInput in = geometry;
    in.Indicatorstring.assign(fields.Indicatorstring.constData(),
                              static_cast<std::size_t>(fields.Indicatorstring.size()));
    in = ScaledToDevice(std::move(in), frameRatio_);
    try {
        LayoutCells(in, kept_.polygons);
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, in.shape.kind, lists_.lit, lists_.unlit);
        lists_.stale = false;
    } catch (const std::bad_alloc &) {
        // No frame: the display shows its plain background.
        kept_.polygons = CellPolygons();
        // Polygons and lists are emptied together, and stale is false again, so later readers get
        // empty lists. As frameStale_ is already cleared, the next read does not retry the layout.
        lists_ = Lists();
        frameBitmap_ = QImage();
        qWarning("TDUvadaLiquidIndicator: not enough memory for the cells' polygons; showing the background "
                 "colour instead");
        return;
    }
    outerBevelPoints_ = OuterBevelPoints(in);
    innerBevelPoints_ = InnerBevelPoints(in);
    // The colours resolved once, against the palette of now: a new text
    // paints with them as long as the key holds.
    FrameLook look = LookOf(key, host_.FramePalette());
    const bool painted = PaintFrameStages(QSize(in.Width, in.Height), look);
    const std::size_t keptPolygons = kept_.polygons.runStarts.size() * std::size_t(kept_.polygons.polygonsPerCell);
    // Above the limit the painted frame stays, but its polygons are dropped to save memory. The
    // lists were split just before and are not stale, so they can still be read without them.
    if (!painted || keptPolygons > kMaxKeptCellPolygons) {
        kept_.polygons = CellPolygons();
        return;
    }
    kept_.valid = true;
    kept_.key = std::move(key);
    kept_.geometry = std::move(geometry);
    kept_.look = look;
    // These were worked out from the previous polygons and would be wrong for the new ones.
    kept_.apart.reset();
    kept_.pixels.clear();
    kept_.cellBoxes.clear();
}

bool IndicatorFrame::PaintFrameStages(const QSize &frameSize, const FrameLook &look)
{
    const FrameMaterials materials = MaterialsOf();
    // The shapes point at members already scaled to the device, so RebuildFrame must fill the
    // bevel points and lists before calling this.
    const FrameShapes shapes{&outerBevelPoints_, &innerBevelPoints_, &lists_.lit, &lists_.unlit};
    // A frame beyond the limit is left empty rather than allocated.
    const bool withinLimit = std::int64_t{frameSize.width()} * frameSize.height() <= kMaxFramePixels;
    // The limit is tested in 64 bits: 50000 by 50000 is 2,500,000,000, beyond a 32-bit int.
    const bool painted =
        PaintFrame(frameBitmap_, withinLimit ? frameSize : QSize(0, 0), look, materials, shapes, clipRegion_,
                   paintCache_);
    // Drawn 1:1 on the device's pixels (DrawFrame).
    frameBitmap_.setDevicePixelRatio(frameRatio_);
    return painted && withinLimit;
}

const IndicatorFrame::Lists &IndicatorFrame::RefreshedLists() const
{
    // Must come first: a rebuild splits the lists itself and clears stale. Otherwise stale lists
    // are split from kept_.polygons, which must still hold the cells.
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
    // Each side is capped on its own, so the proportions can change at the limit.
    return {std::min(turned.width, kMaxSide), std::min(turned.height, kMaxSide)};
}

bool IndicatorFrame::FollowsOwnerSize() const
{
    return HalfTurned() || QuarterTurned();
}

bool IndicatorFrame::HalfTurned() const
{
    const long double theta = AngleInRadians(fields.IndicatorAngle);
    // Sine is compared with a tolerance because a multiple of pi is not exact in floating point.
    // Angles are whole degrees, and one degree off already gives about 0.017, far above 0.0001.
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
    // Leaves room for the margins plus one pixel per sign across and one pixel in height. With a
    // margin of 5 and 8 signs that is 18 by 11, or 11 by 18 after a quarter turn. The sums are
    // 64-bit, so a huge SignNumber is clamped rather than overflowing.
    const std::int64_t margins = 2 * std::int64_t{Margin(LayoutInputOf())};
    const auto side = [](std::int64_t pixels) {
        return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, kMaxSide));
    };
    QSize least(side(margins + fields.SignNumber), side(margins + 1));
    if (QuarterTurned())
        least.transpose();
    // The minimum never exceeds the natural size, even where the indicator is set smaller than its
    // margins and signs need.
    return least.boundedTo(natural);
}

} // namespace DUvada
