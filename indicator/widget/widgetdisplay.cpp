// A display widget's side effects of a property change, its size rules,
// window shape, hover, palette and screen changes, and its paint.
#include "widgetdisplay.h"

#include "duvadaliquidindicator_p.h"
#include "indicatoraccessible.h"
#include "indicatorinspection.h"
#include "indicatorlimits.h"
#include "liquidindicator_p.h"
#include "painting.h"
#include "polygonscan.h"
#include "windowshape.h"

#include <QPainter>
#include <QWidget>

namespace DUvada {
namespace {

// Events after which the widget's device pixel ratio may differ: a new
// screen for its window (sent to every widget of the window), and from Qt
// 6.6 on a new ratio of the same screen.
bool IsRatioChange(QEvent::Type type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (type == QEvent::DevicePixelRatioChange)
        return true;
#endif
    return type == QEvent::ScreenChangeInternal;
}

// The colour properties, in the order of WidgetDisplay::resolvedColors_.
constexpr std::array<std::pair<PropertyId, TColor IndicatorFields::*>, 5> kColors{{
    {PropertyId::BackColor, &IndicatorFields::BackColor},
    {PropertyId::BevelColor, &IndicatorFields::BevelColor},
    {PropertyId::NumberForeColor, &IndicatorFields::NumberForeColor},
    {PropertyId::NumberForeColor1, &IndicatorFields::NumberForeColor1},
    {PropertyId::NumberBackColor, &IndicatorFields::NumberBackColor},
}};

} // namespace

const IndicatorFrame &FrameOf(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget).frame_;
}

const IndicatorFrame &FrameOf(const LiquidIndicator &widget)
{
    return LiquidIndicatorPrivate::get(widget).frame_;
}

const Tpoints &WindowRegionPointsOf(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget).windowRegionPoints();
}

// An empty mask means "no mask" to Qt: a region of one pixel outside the
// widget hides it instead.
void SetWindowShape(QWidget *widget, const QRegion &region)
{
    widget->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

WidgetDisplay::WidgetDisplay(QWidget *widget, Owner &owner, const char *className)
    : frame_(*this), q(widget), owner_(owner), className_(className)
{
    InstallAccessibleFactory();
    q->setAttribute(Qt::WA_OpaquePaintEvent); // Opaque: the frame covers every pixel
    q->setMaximumSize(kMaxSide, kMaxSide);
    q->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    q->resize(frame_.fields.IndicatorWidth, frame_.fields.IndicatorHeight);
    UpdateWindowRegion();
    RememberResolvedColors();
    // The first frame is built when first painted or read.
}

const WidgetDisplay *WidgetDisplay::Of(const QObject *object)
{
    if (const auto *widget = qobject_cast<const TDUvadaLiquidIndicator *>(object))
        return &TDUvadaLiquidIndicatorPrivate::get(*widget);
    if (const auto *widget = qobject_cast<const LiquidIndicator *>(object))
        return &LiquidIndicatorPrivate::get(*widget);
    return nullptr;
}

void WidgetDisplay::Apply(unsigned effects)
{
    if (effects & kScheme) {
        frame_.ApplyColorScheme(frame_.fields.ColorScheme, [this](PropertyId id) { owner_.PropertyChanged(id); });
        RememberResolvedColors();
    }
    if (effects & kColor)
        RememberResolvedColors();
    if (effects & kMaterials)
        frame_.PrepareMaterials();
    if (effects & kOpacity)
        q->setAttribute(Qt::WA_OpaquePaintEvent, frame_.fields.TransparentMode == tmNone);
    if (effects & kSizeRules)
        GeometryChanged();
    if (effects & kNaturalSize) {
        SizeChange(); // the window shape and the frame with it
        return;
    }
    if (effects & kWindowShape)
        UpdateWindowRegion();
    if (effects & kText) {
        TextChanged();
        NotifyAccessibleTextChanged(q, frame_.fields.Indicatorstring);
        return;
    }
    Invalidate();
}

void WidgetDisplay::AfterEvent(const QEvent *event)
{
    if (IsRatioChange(event->type())) {
        RatioChanged();
        return;
    }
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // System colours are resolved against the palette when the frame is
        // built: a new palette shows at once.
        PaletteChanged();
        break;
    case QEvent::ParentChange:
        // The window region is dropped while there is no parent; a widget
        // made without one gets its shape once it is put into a window.
        UpdateWindowRegion();
        break;
    default:
        break;
    }
}

void WidgetDisplay::Invalidate()
{
    frame_.Invalidate();
    AskRepaint(q->rect());
}

void WidgetDisplay::AskRepaint(const QRect &rect)
{
    lastRepaintAsked_ = rect;
    q->update(rect);
}

void WidgetDisplay::TextChanged()
{
    const std::optional<QRect> painted = frame_.TextChanged();
    if (!painted)
        AskRepaint(q->rect());
    else if (!painted->isEmpty())
        AskRepaint(*painted);
}

void WidgetDisplay::RatioChanged()
{
    if (FrameRatio() != frame_.builtRatio())
        Invalidate();
}

void WidgetDisplay::PaletteChanged()
{
    Invalidate();
    const std::array<QRgb, 5> before = resolvedColors_;
    RememberResolvedColors();
    for (std::size_t i = 0; i < kColors.size(); ++i)
        if (resolvedColors_[i] != before[i])
            owner_.PropertyChanged(kColors[i].first);
}

void WidgetDisplay::RememberResolvedColors()
{
    for (std::size_t i = 0; i < kColors.size(); ++i)
        resolvedColors_[i] = frame_.Resolved(frame_.fields.*kColors[i].second).rgb();
}

void WidgetDisplay::UpdateWindowRegion()
{
    const Tpoints corners = WindowRegionPoints(frame_.LayoutInputOf());
    // Without a parent the region is dropped and the window keeps its shape.
    if (!q->parentWidget())
        return;
    SetWindowShape(q, RegionOfPolygon(corners, q->size()));
    windowRegionPoints_ = corners;
}

// The area the widget covered, in the parent's coordinates.
QRegion WidgetDisplay::OldRegionInParent() const
{
    const QRegion shape = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    return shape.translated(q->pos());
}

void WidgetDisplay::GeometryChanged()
{
    const QSizePolicy::Policy policy = frame_.FollowsOwnerSize() ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    q->setSizePolicy(policy, policy);
    q->updateGeometry();
}

void WidgetDisplay::SizeChange()
{
    QWidget *parent = q->parentWidget();
    if (!parent) {
        // Taken off its parent: nothing to invalidate there, the widget itself takes the new size.
        q->resize(frame_.RotatedSize());
        UpdateWindowRegion();
        Invalidate();
        return;
    }
    const QRegion oldRegion = OldRegionInParent();
    q->resize(frame_.RotatedSize());
    UpdateWindowRegion();
    parent->update(oldRegion);
    Invalidate();
    parent->update();
}

void WidgetDisplay::BringBackToRotatedSize()
{
    QWidget *parent = q->parentWidget();
    const QRegion oldRegion = parent ? OldRegionInParent() : QRegion();
    q->resize(frame_.RotatedSize());
    if (parent) {
        parent->update(oldRegion);
        parent->update();
    }
    Invalidate();
}

// At multiples of 180 degrees the indicator follows the widget's size, at odd
// multiples of 90 degrees with the sides exchanged; at any other angle the
// widget goes back to the size of the turned indicator.
void WidgetDisplay::Resized()
{
    if (frame_.HalfTurned())
        TakeIndicatorSize(q->width(), q->height());
    else if (frame_.QuarterTurned())
        TakeIndicatorSize(q->height(), q->width());
    else
        BringBackToRotatedSize();
}

// The fields are written directly, not through the setters, which would resize again.
void WidgetDisplay::TakeIndicatorSize(std::int32_t width, std::int32_t height)
{
    const bool widthChanged = Store(frame_.fields.IndicatorWidth, width);
    const bool heightChanged = Store(frame_.fields.IndicatorHeight, height);
    UpdateWindowRegion();
    Invalidate();
    if (widthChanged)
        owner_.PropertyChanged(PropertyId::IndicatorWidth);
    if (heightChanged)
        owner_.PropertyChanged(PropertyId::IndicatorHeight);
}

void WidgetDisplay::SetHovered(bool hovered)
{
    frame_.hovered = hovered;
    Invalidate();
    owner_.HoverChanged(hovered);
}

void WidgetDisplay::Paint(QPainter &painter, const QRect &exposed)
{
    const IndicatorFrame::Picture frame = frame_.picture();
    if (frame.bitmap.isNull()) {
        // A frame beyond the size limit, or one there was no memory for: show the plain background.
        if (!frame.clip)
            painter.fillRect(q->rect(), frame_.Resolved(frame_.fields.BackColor));
        return;
    }
    DrawFrame(painter, frame.bitmap, frame.clip, exposed);
}

QSize WidgetDisplay::FrameSize() const
{
    return q->size();
}

double WidgetDisplay::FrameRatio() const
{
    const double ratio = q->devicePixelRatioF();
    if (!(ratio > 1))
        return 1;
    const std::int64_t devicePixels =
        std::int64_t{DeviceSize(q->width(), ratio)} * DeviceSize(q->height(), ratio);
    return devicePixels <= kMaxFramePixels ? ratio : 1;
}

QPalette WidgetDisplay::FramePalette() const
{
    return q->palette();
}

} // namespace DUvada
