#pragma once
// The display's state and its finished picture, without a window: the
// properties' values, the colour schemes, the shaded materials, the rebuild
// of the frame, the fast path of a new text, the lit and unlit lists, the
// frame and its clip region, and the size rules. The widget and the Qt Quick
// item each own one and add what their kind of window needs (signals,
// resizing, the window region, painting on the screen).
//
// The owner marks the frame stale (Invalidate) when it changes a field; the
// frame is rebuilt at the size its owner gives (Host::FrameSize) when it is
// next read.

#include "indicatordefaults.h"
#include "indicatorlimits.h"
#include "layout.h"
#include "materials.h"
#include "painting.h"
#include "indicatortypes.h"

#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDUvadaLiquidIndicator)

namespace DUvada {

// Stores a guarded value; true when it changed.
template <typename T> bool Store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The checks of written values that every front end of the display makes;
// a rejected value is logged (debug) under the class and setter named.
// Enumerations arrive through the property system as plain integers too.
bool InEnumRange(const char *owner, const char *setter, unsigned value, unsigned last);
// Counts and widths start at 1.
bool AtLeastOne(const char *owner, const char *setter, std::int32_t value);

// The published properties' values, under the widget's property names.
struct IndicatorFields {
    using TColor = DUvada::TColor;

    std::int32_t SignNumber = Defaults::SignNumber;
    std::int32_t IndicatorWidth = Defaults::IndicatorWidth;
    std::int32_t IndicatorHeight = Defaults::IndicatorHeight;
    std::int32_t IndicatorAngle = Defaults::IndicatorAngle;
    std::int32_t IndicatorGap = Defaults::IndicatorGap;
    QByteArray Indicatorstring;
    TIAIndicatorKind IndicatorKind = Defaults::IndicatorKind;
    TIABevelKind InnerBevel = Defaults::InnerBevel;
    TIABevelKind OuterBevel = Defaults::OuterBevel;
    std::int32_t InnerBevelWidth = Defaults::InnerBevelWidth;
    std::int32_t OuterBevelWidth = Defaults::OuterBevelWidth;
    TColor BevelColor = Defaults::BevelColor;
    TColor BackColor = Defaults::BackColor;
    TColor NumberForeColor = Defaults::NumberForeColor;
    TColor NumberBackColor = Defaults::NumberBackColor;
    TIAIndicatorStyle IndicatorStyle = Defaults::IndicatorStyle;
    TColor NumberForeColor1 = Defaults::NumberForeColor1;
    TIAMouseAction MouseAction = Defaults::MouseAction;
    TIATransparentMode TransparentMode = Defaults::TransparentMode;
    TIAColorScheme ColorScheme = Defaults::ColorScheme;
    QImage BackMaterial;
    QImage ForeMaterial;
    TIAMaterialShadowMode MaterialShadowMode = Defaults::MaterialShadowMode;
    TIAMaterialMode MaterialMode = Defaults::MaterialMode;
    TIAMaterialMode ForeMaterialMode = Defaults::ForeMaterialMode;
};

class IndicatorFrame
{
public:
    using TColor = DUvada::TColor;
    using ColorField = TColor IndicatorFields::*;

    // What the frame asks of its owner.
    class Host
    {
    public:
        // The size in (logical) pixels that the frame is laid out for.
        virtual QSize FrameSize() const = 0;
        // The device pixel ratio the frame is built at: its layout and
        // painting run for FrameSize times the ratio, in device pixels.
        virtual double FrameRatio() const { return 1; }

    protected:
        ~Host() = default;
    };

    explicit IndicatorFrame(const Host &host) : host_(host) {}
    IndicatorFrame(const IndicatorFrame &) = delete;
    IndicatorFrame &operator=(const IndicatorFrame &) = delete;

    // Written by the owner, which then calls Invalidate (and PrepareMaterials
    // after a new back material or shadow mode).
    IndicatorFields fields;
    // The pointer is over the display; read by the layout and the look.
    bool hovered = false;

    // Read-only view of the frame. Reading the frame or its lists first
    // rebuilds a stale frame.
    bool isFrameStale() const { return frameStale_; }
    const PolygonList &litList() const { return RefreshedLists().lit; }
    const PolygonList &unlitList() const { return RefreshedLists().unlit; }
    const QImage &frameBitmap() const { return EnsureFrame().frameBitmap_; }
    // The device pixel ratio the frame was built at (the frame's own
    // devicePixelRatio). Above 1 the lists, bevel points and clip region are
    // in device pixels too.
    double frameRatio() const { return EnsureFrame().frameRatio_; }
    // The frame and its clip region after a single check for a rebuild, for a
    // paint: each of the accessors above checks (and asks the owner its ratio).
    struct Picture {
        const QImage &bitmap;
        const std::optional<QRegion> &clip;
    };
    Picture picture() const
    {
        EnsureFrame();
        return {frameBitmap_, clipRegion_};
    }
    // The ratio of the frame as it is, stale or not: rebuilds nothing.
    double builtRatio() const { return frameRatio_; }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return EnsureFrame().clipRegion_; }
    // The 16 points of each bevel ring after the turn and shift, whatever the bevel kinds.
    const Tpoints &outerBevelPoints() const { return EnsureFrame().outerBevelPoints_; }
    const Tpoints &innerBevelPoints() const { return EnsureFrame().innerBevelPoints_; }
    const ShadedMaterials &shadedMaterials() const { return shaded_; }
    // How many frames have been rebuilt or repainted for a new text, a stale
    // one included: a picture with another count may show other pixels.
    int rebuildCount() const { return EnsureFrame().rebuildCount_; }

    // Writes the scheme's five colours into the fields, calling `changed`
    // after each one that changed.
    void ApplyColorScheme(TIAColorScheme scheme, const std::function<void(ColorField)> &changed);
    // The frame no longer shows the properties: rebuilt before it is next read.
    void Invalidate() { frameStale_ = true; }
    // Rebuilds a stale frame. The frame is only ever owned non-const by its
    // display, so the rebuild may change it from here.
    const IndicatorFrame &EnsureFrame() const;
    void PrepareMaterials();
    // The properties and the owner's size, in logical pixels.
    LayoutInput LayoutInputOf() const;
    // The same without the text.
    LayoutInput GeometryInputOf() const;
    FrameLook LookOf() const;
    FrameMaterials MaterialsOf() const;
    // A new text: repaints only the polygons whose lit state changed where
    // that gives the frame of a full rebuild, and returns the rectangle of the
    // pixels painted in logical pixels (maybe empty); else marks the frame
    // stale and returns nullopt. After a repaint, `cellBoxes` (if given)
    // holds the box of each repainted cell in the frame's own pixels: the
    // frame changed nowhere else.
    std::optional<QRect> TextChanged(std::vector<QRect> *cellBoxes = nullptr);

    // The size rules of the display, in pixels of the owner.
    // The indicator turned by its angle, at most kMaxSide a side.
    QSize RotatedSize() const;
    // At multiples of 90 degrees, where the indicator follows its owner's
    // size: a pixel for each cell inside the bevels and gap. At other angles
    // the turned size.
    QSize MinimumSize() const;
    // At multiples of 90 degrees the indicator follows the owner's size.
    bool FollowsOwnerSize() const;
    // Turned by a multiple of 180 degrees: the sides keep their places.
    bool HalfTurned() const;
    // Turned by an odd multiple of 90 degrees: the sides are exchanged.
    bool QuarterTurned() const;

private:
    void RebuildFrame();
    // False when no frame could be painted.
    bool PaintFrameStages(const QSize &frameSize);
    std::optional<QRect> RepaintChangedCells(std::vector<QRect> *cellBoxes);

    const Host &host_;
    ShadedMaterials shaded_; // darkMaterial, lightMaterial, shadowMaterial
    bool frameStale_ = true;
    QImage frameBitmap_;
    double frameRatio_ = 1;
    std::optional<QRegion> clipRegion_;
    // The frame's lit and unlit polygons. A new text that repaints only the
    // changed cells leaves them to be split again when next read.
    struct Lists {
        PolygonList lit;   // litPoints, litCounts, litPolygonCount
        PolygonList unlit; // unlitPoints, unlitCounts, unlitPolygonCount
        bool stale = false;
    };
    mutable Lists lists_;
    const Lists &RefreshedLists() const;
    Tpoints outerBevelPoints_;
    Tpoints innerBevelPoints_;
    // What the last full rebuild laid out and painted with, kept for the next
    // text change while the frame is its picture (valid).
    struct KeptLayout {
        bool valid = false;
        LayoutInput geometry; // as the fields had it, without the text (compared by SameGeometry)
        FrameLook look;
        // Its colours as they were painted: a system colour follows the palette.
        std::array<TColor, 5> paintedColors{};
        // With a system colour among them: the application palette they were resolved against.
        std::optional<qint64> paletteKey;
        qint64 backMaterial = 0;
        qint64 foreMaterial = 0;
        qint64 shadowMaterial = 0;
        CellPolygons polygons;
        std::optional<bool> apart; // whether no pixel lies in two polygons; found at the first text change
        std::vector<PolygonPixels> pixels;     // each polygon's, while apart
        std::vector<QRect> cellBoxes;          // the bounds of each cell's polygons, while apart
        std::vector<RepaintedPolygon> changed; // a text change's, kept for its memory
        std::vector<Cell> nextCells;           // a text change's cells, kept for their memory
    } kept_;
    int rebuildCount_ = 0;
    PaintCacheHolder paintCache_; // the thread's cache lives while a display does
};

} // namespace DUvada
