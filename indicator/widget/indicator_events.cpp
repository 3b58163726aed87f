// The display widget's window region, size and angle changes, and its
// events: resize, hover, the posted rebuild and paint. The frame itself is
// built by its IndicatorFrame.
#include "duvadaliquidindicator_p.h"
#include "indicatorinspection.h"

#include "indicatorlimits.h"

#include "colors.h"
#include "layout.h"
#include "painting.h"
#include "polygonscan.h"
#include "windowshape.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

using namespace DUvada;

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

} // namespace

const IndicatorFrame &DUvada::FrameOf(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget).frame_;
}

const Tpoints &DUvada::WindowRegionPointsOf(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget).windowRegionPoints();
}

// An empty mask means "no mask" to Qt: a region of one pixel outside the
// widget hides it instead.
void DUvada::SetWindowShape(QWidget *widget, const QRegion &region)
{
    widget->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

QSize TDUvadaLiquidIndicatorPrivate::FrameSize() const
{
    return q->size();
}

double TDUvadaLiquidIndicatorPrivate::FrameRatio() const
{
    const double ratio = q->devicePixelRatioF();
    if (!(ratio > 1))
        return 1;
    const std::int64_t devicePixels =
        std::int64_t{DeviceSize(q->width(), ratio)} * DeviceSize(q->height(), ratio);
    return devicePixels <= kMaxFramePixels ? ratio : 1;
}

void TDUvadaLiquidIndicatorPrivate::RatioChanged()
{
    if (FrameRatio() != frame_.builtRatio())
        Invalidate();
}

void TDUvadaLiquidIndicatorPrivate::AskRepaint(const QRect &rect)
{
    lastRepaintAsked_ = rect;
    q->update(rect);
}

void TDUvadaLiquidIndicatorPrivate::TextChanged()
{
    const std::optional<QRect> painted = frame_.TextChanged();
    if (!painted)
        AskRepaint(q->rect());
    else if (!painted->isEmpty())
        AskRepaint(*painted);
}

void TDUvadaLiquidIndicatorPrivate::UpdateWindowRegion()
{
    const Tpoints corners = WindowRegionPoints(frame_.LayoutInputOf());
    // Without a parent the region is dropped and the window keeps its shape.
    if (!q->parentWidget())
        return;
    SetWindowShape(q, RegionOfPolygon(corners, q->size()));
    windowRegionPoints_ = corners;
}

// The area the widget covered, in the parent's coordinates.
QRegion TDUvadaLiquidIndicatorPrivate::OldRegionInParent() const
{
    const QRegion shape = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    return shape.translated(q->pos());
}

void TDUvadaLiquidIndicatorPrivate::GeometryChanged()
{
    const QSizePolicy::Policy policy = frame_.FollowsOwnerSize() ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    q->setSizePolicy(policy, policy);
    q->updateGeometry();
}

void TDUvadaLiquidIndicatorPrivate::SizeChange()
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

void TDUvadaLiquidIndicatorPrivate::AngleChange()
{
    q->resize(frame_.RotatedSize());
    UpdateWindowRegion();
    Invalidate();
}

void TDUvadaLiquidIndicatorPrivate::BringBackToRotatedSize()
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
void TDUvadaLiquidIndicator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->FollowWidgetSize();
}

void TDUvadaLiquidIndicatorPrivate::FollowWidgetSize()
{
    if (frame_.HalfTurned())
        TakeIndicatorSize(q->width(), q->height());
    else if (frame_.QuarterTurned())
        TakeIndicatorSize(q->height(), q->width());
    else
        BringBackToRotatedSize();
}

// The fields are written directly, not through the setters, which would resize again.
void TDUvadaLiquidIndicatorPrivate::TakeIndicatorSize(std::int32_t width, std::int32_t height)
{
    const bool widthChanged = Store(fields_.IndicatorWidth, width);
    const bool heightChanged = Store(fields_.IndicatorHeight, height);
    UpdateWindowRegion();
    Invalidate();
    if (widthChanged)
        emit q->indicatorWidthChanged(width);
    if (heightChanged)
        emit q->indicatorHeightChanged(height);
}

void TDUvadaLiquidIndicator::enterEvent(QEnterEvent *event)
{
    d->frame_.hovered = true;
    d->Invalidate();
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TDUvadaLiquidIndicator::leaveEvent(QEvent *event)
{
    d->frame_.hovered = false;
    d->Invalidate();
    QWidget::leaveEvent(event);
    emit mouseExited();
}

bool TDUvadaLiquidIndicator::event(QEvent *event)
{
    if (IsRatioChange(event->type())) {
        const bool handled = QWidget::event(event);
        d->RatioChanged();
        return handled;
    }
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange: {
        // System colours are resolved against the palette when the frame is
        // built: a new palette shows at once.
        const bool handled = QWidget::event(event);
        d->Invalidate();
        return handled;
    }
    case QEvent::ParentChange: {
        // The window region is dropped while there is no parent; a widget
        // made without one gets its shape once it is put into a window.
        const bool handled = QWidget::event(event);
        d->UpdateWindowRegion();
        return handled;
    }
    default:
        break;
    }
    if (event->type() != CM_REBUILDFRAME)
        return QWidget::event(event);
    QWidget::event(event);
    d->Invalidate();
    return true;
}

void TDUvadaLiquidIndicator::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    d->Paint(painter, event->rect());
}

void TDUvadaLiquidIndicatorPrivate::Paint(QPainter &painter, const QRect &exposed)
{
    const IndicatorFrame::Picture frame = frame_.picture();
    if (frame.bitmap.isNull()) {
        // A frame beyond the size limit, or one there was no memory for: show the plain background.
        if (!frame.clip)
            painter.fillRect(q->rect(), DUvada::ToQColor(fields_.BackColor));
        return;
    }
    DrawFrame(painter, frame.bitmap, frame.clip, exposed);
}
