#pragma once
// What a display widget is, whatever names its class gives it: the frame
// (the window-free state and picture, indicatorframe.h) and what a widget
// adds to it: the setters' checks and side effects from the property table,
// size rules, the window shape, hover, palette and screen changes, and the
// paint. TDUvadaLiquidIndicator and LiquidIndicator each own one, and map
// their setters, getters and signals onto it.

#include "indicatorframe.h"
#include "indicatorproperties.h"

#include <QRect>
#include <QRegion>

#include <array>

class QEvent;
class QPainter;
class QWidget;

namespace DUvada {

class WidgetDisplay : private IndicatorFrame::Host
{
public:
    // What the display asks of the class around it: its signals.
    class Owner
    {
    public:
        // Emits the property's change signal with its value of now.
        virtual void PropertyChanged(PropertyId id) = 0;
        // The pointer came over the display (true) or left it.
        virtual void HoverChanged(bool hovered) = 0;

    protected:
        ~Owner() = default;
    };

    // `className` names the class in the log lines of rejected values.
    WidgetDisplay(QWidget *widget, Owner &owner, const char *className);
    WidgetDisplay(const WidgetDisplay &) = delete;
    WidgetDisplay &operator=(const WidgetDisplay &) = delete;

    // The display of a TDUvadaLiquidIndicator or a LiquidIndicator, else null.
    static const WidgetDisplay *Of(const QObject *object);

    // Writes a property through its row: the check, the store, the side
    // effects (also of an unchanged value where the row says so), and the
    // change signal when the value changed.
    template <PropertyId Id, typename Value> void Set(const Value &value)
    {
        const Written written = WriteProperty<Id>(frame_.fields, className_, value);
        constexpr unsigned effects = InfoOf(Id).effects;
        if (written == Written::Rejected || (written == Written::Unchanged && (effects & kAlwaysApplied) == 0))
            return;
        Apply(effects);
        if (written == Written::Changed)
            owner_.PropertyChanged(Id);
    }

    // The widget's event handlers call these after QWidget's own.
    void AfterEvent(const QEvent *event);
    void Resized();
    void SetHovered(bool hovered);
    void Paint(QPainter &painter, const QRect &exposed);

    // Read-only view of the state, for the widgets' getters, tools and
    // tests. Reading the frame or its lists first rebuilds a stale frame. At
    // a device pixel ratio above 1 the frame is built in device pixels
    // (frameRatio()), and so are its lists, bevel points and clip region;
    // the window region stays logical.
    const IndicatorFields &fields() const { return frame_.fields; }
    // A colour resolved against the widget's palette.
    QColor Resolved(TColor color) const { return frame_.Resolved(color); }
    bool isHovered() const { return frame_.hovered; }
    bool isFrameStale() const { return frame_.isFrameStale(); }
    const PolygonList &litList() const { return frame_.litList(); }
    const PolygonList &unlitList() const { return frame_.unlitList(); }
    const Tpoints &litPoints() const { return litList().points; }
    const Tintegers &litCounts() const { return litList().counts; }
    std::int32_t litPolygonCount() const { return litList().polygonCount; }
    const Tpoints &unlitPoints() const { return unlitList().points; }
    const Tintegers &unlitCounts() const { return unlitList().counts; }
    std::int32_t unlitPolygonCount() const { return unlitList().polygonCount; }
    const QImage &frameBitmap() const { return frame_.frameBitmap(); }
    double frameRatio() const { return frame_.frameRatio(); }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return frame_.clipRegion(); }
    // The four corners handed to the last window region (empty before the first).
    const Tpoints &windowRegionPoints() const { return windowRegionPoints_; }
    const Tpoints &outerBevelPoints() const { return frame_.outerBevelPoints(); }
    const Tpoints &innerBevelPoints() const { return frame_.innerBevelPoints(); }
    const ShadedMaterials &shadedMaterials() const { return frame_.shadedMaterials(); }
    // The part of the widget whose repaint was last asked for (update()), for
    // benchmarks that paint what a window would.
    const QRect &lastRepaintAsked() const { return lastRepaintAsked_; }
    // How many frames have been rebuilt, a stale one included; only tests read it.
    int rebuildCount() const { return frame_.rebuildCount(); }

    // The frame no longer shows the properties: rebuilt before it is next
    // painted or read. Also asks for a repaint.
    void Invalidate();
    // Gives the widget its window shape again (dropped while it has no parent).
    void UpdateWindowRegion();

    IndicatorFrame frame_;

private:
    // What a written property asks for, in the order it needs: the table's
    // effects, done the same way for every property.
    void Apply(unsigned effects);
    // A new text: repaints only what changed where the frame allows, else the whole widget.
    void TextChanged();
    // Asks Qt to repaint that part of the widget (update()).
    void AskRepaint(const QRect &rect);
    // The widget went to a screen with another ratio: a new frame.
    void RatioChanged();
    // The palette changed: a new frame, and the signals of the colours it changed.
    void PaletteChanged();
    void RememberResolvedColors();
    QRegion OldRegionInParent() const;
    // The indicator's turned size changed: the widget takes it.
    void SizeChange();
    void BringBackToRotatedSize();
    void TakeIndicatorSize(std::int32_t width, std::int32_t height);
    // Tells a layout that the natural size may have changed.
    void GeometryChanged();

    // The frame is built for the widget's size, at its device pixel ratio, in
    // its palette.
    QSize FrameSize() const override;
    double FrameRatio() const override;
    QPalette FramePalette() const override;

    QWidget *const q;
    Owner &owner_;
    const char *const className_;
    Tpoints windowRegionPoints_;
    QRect lastRepaintAsked_;
    // The colours as last resolved, to tell which a palette change changed.
    std::array<QRgb, 5> resolvedColors_{};
};

} // namespace DUvada
