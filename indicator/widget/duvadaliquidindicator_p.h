#pragma once
// The display widget's state and internal operations. Not part of its API:
// the widget's own sources and the tests include this header; tools read the
// widget through indicatorinspection.h.

#include "duvadaliquidindicator.h"
#include "indicatorframe.h"

#include <QRegion>

#include <optional>

namespace DUvada {

// The widget's part of the display: its frame (the widget-free state and
// picture, indicatorframe.h) and what a widget adds to it.
class TDUvadaLiquidIndicatorPrivate : private DUvada::IndicatorFrame::Host
{
public:
    using TColor = DUvada::TColor;

    explicit TDUvadaLiquidIndicatorPrivate(TDUvadaLiquidIndicator *widget) : q(widget), frame_(*this) {}

    static const TDUvadaLiquidIndicatorPrivate &get(const TDUvadaLiquidIndicator &widget)
    {
        return *widget.d;
    }

    // Read-only view of the state, for tools and tests. Reading the frame or
    // its lists first rebuilds a stale frame. At a device pixel ratio above 1
    // the frame is built in device pixels (frameRatio()), and so are its
    // lists, bevel points and clip region; the window region stays logical.
    bool isHovered() const { return frame_.hovered; }
    bool isLoaded() const { return isLoaded_; }
    // True while setters have changed what the frame shows and it has not been rebuilt.
    bool isFrameStale() const { return frame_.isFrameStale(); }
    const DUvada::PolygonList &litList() const { return frame_.litList(); }
    const DUvada::PolygonList &unlitList() const { return frame_.unlitList(); }
    const DUvada::Tpoints &litPoints() const { return litList().points; }
    const DUvada::Tintegers &litCounts() const { return litList().counts; }
    std::int32_t litPolygonCount() const { return litList().polygonCount; }
    const DUvada::Tpoints &unlitPoints() const { return unlitList().points; }
    const DUvada::Tintegers &unlitCounts() const { return unlitList().counts; }
    std::int32_t unlitPolygonCount() const { return unlitList().polygonCount; }
    const QImage &frameBitmap() const { return frame_.frameBitmap(); }
    // The device pixel ratio the frame was built at: 1, or the widget's ratio.
    double frameRatio() const { return frame_.frameRatio(); }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return frame_.clipRegion(); }
    // The four corners handed to the last window region (empty before the first).
    const DUvada::Tpoints &windowRegionPoints() const { return windowRegionPoints_; }
    // The 16 points of each bevel ring after the turn and shift, whatever the bevel kinds.
    const DUvada::Tpoints &outerBevelPoints() const { return frame_.outerBevelPoints(); }
    const DUvada::Tpoints &innerBevelPoints() const { return frame_.innerBevelPoints(); }
    const DUvada::ShadedMaterials &shadedMaterials() const { return frame_.shadedMaterials(); }
    // The part of the widget whose repaint was last asked for (update()), for
    // benchmarks that paint what a window would.
    const QRect &lastRepaintAsked() const { return lastRepaintAsked_; }
    // How many frames have been rebuilt, a stale one included; only tests read it.
    int rebuildCount() const { return frame_.rebuildCount(); }

    using Fields = DUvada::IndicatorFields;

    void ApplyColorScheme(DUvada::TIAColorScheme scheme);
    // The frame no longer shows the properties: rebuilt before it is next
    // painted or read. Also asks for a repaint.
    void Invalidate();
    // Stores a colour; emits its change signal when the value changed.
    bool StoreColor(TColor &field, TColor value, void (TDUvadaLiquidIndicator::*changed)(const QColor &));
    // A new text: repaints only what changed where the frame allows, else the whole widget.
    void TextChanged();
    void UpdateWindowRegion();
    // Asks Qt to repaint that part of the widget (update()).
    void AskRepaint(const QRect &rect);
    // The widget went to a screen with another ratio: a new frame.
    void RatioChanged();
    QRegion OldRegionInParent() const;
    void SizeChange();
    void AngleChange();
    void BringBackToRotatedSize();
    void FollowWidgetSize();
    void TakeIndicatorSize(std::int32_t width, std::int32_t height);
    // Tells a layout that the natural size may have changed.
    void GeometryChanged();
    void Paint(QPainter &painter, const QRect &exposed);

    // The frame is built for the widget's size.
    QSize FrameSize() const override;
    // At the widget's device pixel ratio, or 1 where the frame at that ratio
    // would be beyond the size limit.
    double FrameRatio() const override;

    TDUvadaLiquidIndicator *const q;
    DUvada::IndicatorFrame frame_;
    Fields &fields_ = frame_.fields; // the published properties' fields, under their property names
    bool isLoaded_ = false;
    DUvada::Tpoints windowRegionPoints_;
    QRect lastRepaintAsked_;
};

// The state behind a widget, for the tests.
inline const TDUvadaLiquidIndicatorPrivate &IndicatorState(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget);
}

} // namespace DUvada
