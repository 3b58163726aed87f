#pragma once
// The display widget's state and internal operations. Not part of its API:
// the widget's own sources, lcd-render and the tests include this header.

#include "indicatordefaults.h"
#include "duvadaliquidindicator.h"
#include "indicatorlimits.h"
#include "layout.h"
#include "materials.h"
#include "painting.h"

#include <QLoggingCategory>
#include <QRegion>

#include <array>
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

class TDUvadaLiquidIndicatorPrivate
{
public:
    using TColor = DUvada::TColor;

    explicit TDUvadaLiquidIndicatorPrivate(TDUvadaLiquidIndicator *widget) : q(widget) {}

    static const TDUvadaLiquidIndicatorPrivate &get(const TDUvadaLiquidIndicator &widget)
    {
        return *widget.d;
    }

    // Read-only view of the state, for tools and tests. Reading the frame or
    // its lists first rebuilds a stale frame. At a device pixel ratio above 1
    // the frame is built in device pixels (frameRatio()), and so are its
    // lists, bevel points and clip region; the window region stays logical.
    bool isHovered() const { return isHovered_; }
    bool isLoaded() const { return isLoaded_; }
    // True while setters have changed what the frame shows and it has not been rebuilt.
    bool isFrameStale() const { return frameStale_; }
    const DUvada::PolygonList &litList() const { return RefreshedLists().lit; }
    const DUvada::PolygonList &unlitList() const { return RefreshedLists().unlit; }
    const DUvada::Tpoints &litPoints() const { return litList().points; }
    const DUvada::Tintegers &litCounts() const { return litList().counts; }
    std::int32_t litPolygonCount() const { return litList().polygonCount; }
    const DUvada::Tpoints &unlitPoints() const { return unlitList().points; }
    const DUvada::Tintegers &unlitCounts() const { return unlitList().counts; }
    std::int32_t unlitPolygonCount() const { return unlitList().polygonCount; }
    const QImage &frameBitmap() const { return EnsureFrame().frameBitmap_; }
    // The device pixel ratio the frame was built at: 1, or the widget's ratio.
    double frameRatio() const { return EnsureFrame().frameRatio_; }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return EnsureFrame().clipRegion_; }
    // The four corners handed to the last window region (empty before the first).
    const DUvada::Tpoints &windowRegionPoints() const { return windowRegionPoints_; }
    // The 16 points of each bevel ring after the turn and shift, whatever the bevel kinds.
    const DUvada::Tpoints &outerBevelPoints() const { return EnsureFrame().outerBevelPoints_; }
    const DUvada::Tpoints &innerBevelPoints() const { return EnsureFrame().innerBevelPoints_; }
    const DUvada::ShadedMaterials &shadedMaterials() const { return shaded_; }
    // The part of the widget whose repaint was last asked for (update()), for
    // benchmarks that paint what a window would.
    const QRect &lastRepaintAsked() const { return lastRepaintAsked_; }
    // How many frames have been rebuilt, a stale one included; only tests read it.
    int rebuildCount() const { return EnsureFrame().rebuildCount_; }

    // The published properties' fields, under their property names.
    struct Fields {
        std::int32_t SignNumber = DUvada::Defaults::SignNumber;
        std::int32_t IndicatorWidth = DUvada::Defaults::IndicatorWidth;
        std::int32_t IndicatorHeight = DUvada::Defaults::IndicatorHeight;
        std::int32_t IndicatorAngle = DUvada::Defaults::IndicatorAngle;
        std::int32_t IndicatorGap = DUvada::Defaults::IndicatorGap;
        QByteArray Indicatorstring;
        DUvada::TIAIndicatorKind IndicatorKind = DUvada::Defaults::IndicatorKind;
        DUvada::TIABevelKind InnerBevel = DUvada::Defaults::InnerBevel;
        DUvada::TIABevelKind OuterBevel = DUvada::Defaults::OuterBevel;
        std::int32_t InnerBevelWidth = DUvada::Defaults::InnerBevelWidth;
        std::int32_t OuterBevelWidth = DUvada::Defaults::OuterBevelWidth;
        TColor BevelColor = DUvada::Defaults::BevelColor;
        TColor BackColor = DUvada::Defaults::BackColor;
        TColor NumberForeColor = DUvada::Defaults::NumberForeColor;
        TColor NumberBackColor = DUvada::Defaults::NumberBackColor;
        DUvada::TIAIndicatorStyle IndicatorStyle = DUvada::Defaults::IndicatorStyle;
        TColor NumberForeColor1 = DUvada::Defaults::NumberForeColor1;
        DUvada::TIAMouseAction MouseAction = DUvada::Defaults::MouseAction;
        DUvada::TIATransparentMode TransparentMode = DUvada::Defaults::TransparentMode;
        DUvada::TIAColorScheme ColorScheme = DUvada::Defaults::ColorScheme;
        QImage BackMaterial;
        QImage ForeMaterial;
        DUvada::TIAMaterialShadowMode MaterialShadowMode = DUvada::Defaults::MaterialShadowMode;
        DUvada::TIAMaterialMode MaterialMode = DUvada::Defaults::MaterialMode;
        DUvada::TIAMaterialMode ForeMaterialMode = DUvada::Defaults::ForeMaterialMode;
    };

    void ApplyColorScheme(DUvada::TIAColorScheme scheme);
    // The frame no longer shows the properties: rebuilt before it is next
    // painted or read. Also asks for a repaint.
    void Invalidate();
    // Rebuilds a stale frame. The state is only ever owned through the
    // widget's non-const pointer, so the rebuild may change it from here.
    const TDUvadaLiquidIndicatorPrivate &EnsureFrame() const;
    // Stores a colour; emits its change signal when the value changed.
    bool StoreColor(TColor &field, TColor value, void (TDUvadaLiquidIndicator::*changed)(const QColor &));
    void PrepareMaterials();
    // The properties and the widget's size, in logical pixels.
    DUvada::LayoutInput LayoutInputOf() const;
    // The ratio a frame is built at now: the widget's device pixel ratio, or
    // 1 where the frame at that ratio would be beyond the size limit.
    double FrameRatio() const;
    // What a frame is laid out from: LayoutInputOf in the frame's pixels.
    DUvada::LayoutInput FrameInputOf() const;
    // The widget went to a screen with another ratio: a new frame.
    void RatioChanged();
    DUvada::FrameLook LookOf() const;
    DUvada::FrameMaterials MaterialsOf() const;
    void RebuildFrame();
    // False when no frame could be painted.
    bool PaintFrameStages(const QSize &frameSize);
    // A new text: repaints only the polygons whose lit state changed where
    // that gives the frame of a full rebuild, else rebuilds.
    void TextChanged();
    bool RepaintChangedCells();
    void UpdateWindowRegion();
    // Asks Qt to repaint that part of the widget (update()).
    void AskRepaint(const QRect &rect);
    QSize RotatedWidgetSize() const;
    QRegion OldRegionInParent() const;
    void SizeChange();
    void AngleChange();
    void BringBackToRotatedSize();
    void FollowWidgetSize();
    void TakeIndicatorSize(std::int32_t width, std::int32_t height);
    // At multiples of 90 degrees the indicator follows the widget's size.
    bool FollowsWidgetSize() const;
    // Turned by a multiple of 180 degrees: the sides keep their places.
    bool HalfTurned() const;
    // Turned by an odd multiple of 90 degrees: the sides are exchanged.
    bool QuarterTurned() const;
    QSize MinimumWidgetSize() const;
    // Tells a layout that the natural size may have changed.
    void GeometryChanged();
    void Paint(QPainter &painter, const QRect &exposed);

    TDUvadaLiquidIndicator *const q;
    Fields fields_;
    DUvada::ShadedMaterials shaded_; // darkMaterial, lightMaterial, shadowMaterial
    bool isHovered_ = false;
    bool isLoaded_ = false;
    bool frameStale_ = true;
    QImage frameBitmap_;
    double frameRatio_ = 1;
    std::optional<QRegion> clipRegion_;
    // The frame's lit and unlit polygons. A new text that repaints only the
    // changed cells leaves them to be split again when next read.
    struct Lists {
        DUvada::PolygonList lit;   // litPoints, litCounts, litPolygonCount
        DUvada::PolygonList unlit; // unlitPoints, unlitCounts, unlitPolygonCount
        bool stale = false;
    };
    mutable Lists lists_;
    const Lists &RefreshedLists() const;
    DUvada::Tpoints windowRegionPoints_;
    DUvada::Tpoints outerBevelPoints_;
    DUvada::Tpoints innerBevelPoints_;
    // What the last full rebuild laid out and painted with, kept for the next
    // text change while the frame is its picture (valid).
    struct KeptLayout {
        bool valid = false;
        DUvada::LayoutInput input; // its geometry only is compared (SameGeometry)
        DUvada::FrameLook look;
        // Its colours as they were painted: a system colour follows the palette.
        std::array<DUvada::TColor, 5> paintedColors{};
        qint64 backMaterial = 0;
        qint64 foreMaterial = 0;
        qint64 shadowMaterial = 0;
        DUvada::CellPolygons polygons;
        std::optional<bool> apart; // whether no pixel lies in two polygons; found at the first text change
        std::vector<DUvada::PolygonPixels> pixels;     // each polygon's, while apart
        std::vector<DUvada::RepaintedPolygon> changed; // a text change's, kept for its memory
    } kept_;
    int rebuildCount_ = 0;
    QRect lastRepaintAsked_;
    DUvada::PaintCacheHolder paintCache_; // the thread's cache lives while a widget does
};

// The state behind a widget, for lcd-render and the tests.
inline const TDUvadaLiquidIndicatorPrivate &IndicatorState(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget);
}

} // namespace DUvada
