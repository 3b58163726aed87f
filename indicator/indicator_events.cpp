// The display widget's rebuild, window region, size and angle changes, and
// its events: resize, hover, the posted rebuild and paint.
#include "duvadaliquidindicator_p.h"

#include "indicatorlimits.h"

#include "colors.h"
#include "glyphs.h"
#include "layout.h"
#include "painting.h"
#include "polygons.h"
#include "regions.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <new>

using namespace DUvada;

namespace {

QPolygon ToQPolygon(const Tpoints &points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint &p : points)
        polygon << QPoint(p.X, p.Y);
    return polygon;
}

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

// The look's colours resolved against the palette of now.
std::array<TColor, 5> PaintedColors(const FrameLook &look)
{
    return {ColorToRGB(look.BackColor), ColorToRGB(look.BevelColor), ColorToRGB(look.NumberForeColor),
            ColorToRGB(look.NumberForeColor1), ColorToRGB(look.NumberBackColor)};
}

} // namespace

LayoutInput TDUvadaLiquidIndicatorPrivate::LayoutInputOf() const
{
    LayoutInput in;
    in.IndicatorWidth = fields_.IndicatorWidth;
    in.IndicatorHeight = fields_.IndicatorHeight;
    in.IndicatorAngle = fields_.IndicatorAngle;
    in.IndicatorGap = fields_.IndicatorGap;
    in.SignNumber = fields_.SignNumber;
    in.OuterBevel = fields_.OuterBevel;
    in.InnerBevel = fields_.InnerBevel;
    in.OuterBevelWidth = fields_.OuterBevelWidth;
    in.InnerBevelWidth = fields_.InnerBevelWidth;
    in.shape.kind = fields_.IndicatorKind;
    in.shape.style = fields_.IndicatorStyle;
    in.shape.widthEffect = isHovered_ && (fields_.MouseAction == maWidth || fields_.MouseAction == maBoth);
    in.Indicatorstring.assign(fields_.Indicatorstring.constData(),
                              static_cast<std::size_t>(fields_.Indicatorstring.size()));
    in.Width = q->width();
    in.Height = q->height();
    return in;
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

LayoutInput TDUvadaLiquidIndicatorPrivate::FrameInputOf() const
{
    return ScaledToDevice(LayoutInputOf(), FrameRatio());
}

void TDUvadaLiquidIndicatorPrivate::RatioChanged()
{
    if (FrameRatio() != frameRatio_)
        Invalidate();
}

FrameLook TDUvadaLiquidIndicatorPrivate::LookOf() const
{
    FrameLook look;
    look.BackColor = fields_.BackColor;
    look.BevelColor = fields_.BevelColor;
    look.NumberForeColor = fields_.NumberForeColor;
    look.NumberForeColor1 = fields_.NumberForeColor1;
    look.NumberBackColor = fields_.NumberBackColor;
    look.OuterBevel = fields_.OuterBevel;
    look.InnerBevel = fields_.InnerBevel;
    look.IndicatorAngle = fields_.IndicatorAngle;
    look.TransparentMode = fields_.TransparentMode;
    look.MouseAction = fields_.MouseAction;
    look.isHovered = isHovered_;
    look.MaterialMode = fields_.MaterialMode;
    look.ForeMaterialMode = fields_.ForeMaterialMode;
    return look;
}

FrameMaterials TDUvadaLiquidIndicatorPrivate::MaterialsOf() const
{
    return {&fields_.BackMaterial, &shaded_, &fields_.ForeMaterial};
}

void TDUvadaLiquidIndicatorPrivate::RebuildFrame()
{
    ++rebuildCount_;
    frameStale_ = false;
    kept_.valid = false;
    clipRegion_.reset();
    if (fields_.TransparentMode != tmNone)
        clipRegion_.emplace();
    frameRatio_ = FrameRatio();
    const LayoutInput in = ScaledToDevice(LayoutInputOf(), frameRatio_);
    try {
        LayoutCells(in, kept_.polygons);
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, in.shape.kind, lists_.lit, lists_.unlit);
        lists_.stale = false;
    } catch (const std::bad_alloc &) {
        // No frame: the widget shows its plain background.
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
    kept_.backMaterial = fields_.BackMaterial.cacheKey();
    kept_.foreMaterial = fields_.ForeMaterial.cacheKey();
    kept_.shadowMaterial = shaded_.shadow.cacheKey();
    kept_.apart.reset();
    kept_.pixels.clear();
}

bool TDUvadaLiquidIndicatorPrivate::PaintFrameStages(const QSize &frameSize)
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

void TDUvadaLiquidIndicatorPrivate::TextChanged()
{
    if (frameStale_ || !RepaintChangedCells())
        Invalidate();
}

bool TDUvadaLiquidIndicatorPrivate::RepaintChangedCells()
{
    if (!kept_.valid)
        return false;
    // The frame must be the picture of the current properties, which the
    // caller checked (not stale); the comparison keeps this path honest.
    const LayoutInput in = FrameInputOf();
    const FrameLook look = LookOf();
    if (!SameGeometry(in, kept_.input) || !SameLook(look, kept_.look) ||
        PaintedColors(look) != kept_.paintedColors ||
        fields_.BackMaterial.cacheKey() != kept_.backMaterial ||
        fields_.ForeMaterial.cacheKey() != kept_.foreMaterial || shaded_.shadow.cacheKey() != kept_.shadowMaterial)
        return false;
    // Shown lit polygons alone: the clip follows the text.
    if (look.TransparentMode == tmAll)
        return false;
    CellPolygons &polygons = kept_.polygons;
    // Stacked cells share their pixels; a new text there is a rebuild, cheap
    // as the lists hold each run once.
    if (polygons.Stacked())
        return false;
    if (!kept_.apart)
        kept_.apart = PolygonsApart(frameBitmap_, polygons.points, std::size_t(polygons.pointsPerPolygon), kept_.pixels);
    if (!*kept_.apart)
        return false;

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
        return false;
    ++rebuildCount_;
    polygons.cells = std::move(cells);
    lists_.stale = true;
    if (!painted->isEmpty())
        AskRepaint(ScaledRect(*painted, 1 / frameRatio_));
    return true;
}

const TDUvadaLiquidIndicatorPrivate::Lists &TDUvadaLiquidIndicatorPrivate::RefreshedLists() const
{
    EnsureFrame();
    if (lists_.stale) {
        SplitLitAndUnlit(kept_.polygons, kept_.polygons.cells, kept_.input.shape.kind, lists_.lit, lists_.unlit);
        lists_.stale = false;
    }
    return lists_;
}

void TDUvadaLiquidIndicatorPrivate::UpdateWindowRegion()
{
    const Tpoints corners = WindowRegionPoints(LayoutInputOf());
    const QRegion region = Platform::CreatePolygonRgn(ToQPolygon(corners));
    // Without a parent the region is dropped and the window keeps its shape.
    if (!q->parentWidget())
        return;
    Platform::SetWindowRgn(q, region);
    windowRegionPoints_ = corners;
}

QSize TDUvadaLiquidIndicatorPrivate::RotatedWidgetSize() const
{
    const TurnedSize turned =
        RotatedSize(fields_.IndicatorWidth, fields_.IndicatorHeight, fields_.IndicatorAngle);
    return {std::min(turned.width, kMaxSide), std::min(turned.height, kMaxSide)};
}

// The area the widget covered, in the parent's coordinates.
QRegion TDUvadaLiquidIndicatorPrivate::OldRegionInParent() const
{
    const QRegion shape = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask();
    return shape.translated(q->pos());
}

bool TDUvadaLiquidIndicatorPrivate::FollowsWidgetSize() const
{
    return HalfTurned() || QuarterTurned();
}

bool TDUvadaLiquidIndicatorPrivate::HalfTurned() const
{
    const long double theta = AngleInRadians(fields_.IndicatorAngle);
    return std::fabs(static_cast<double>(std::sin(theta))) < 0.0001;
}

bool TDUvadaLiquidIndicatorPrivate::QuarterTurned() const
{
    const long double theta = AngleInRadians(fields_.IndicatorAngle);
    return std::fabs(static_cast<double>(std::cos(theta))) < 0.0001;
}

QSize TDUvadaLiquidIndicatorPrivate::MinimumWidgetSize() const
{
    const QSize natural = RotatedWidgetSize();
    if (!FollowsWidgetSize())
        return natural;
    const std::int64_t margins = 2 * std::int64_t{Margin(LayoutInputOf())};
    const auto side = [](std::int64_t pixels) {
        return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, kMaxSide));
    };
    QSize least(side(margins + fields_.SignNumber), side(margins + 1));
    if (QuarterTurned())
        least.transpose();
    return least.boundedTo(natural);
}

void TDUvadaLiquidIndicatorPrivate::GeometryChanged()
{
    const QSizePolicy::Policy policy = FollowsWidgetSize() ? QSizePolicy::Preferred : QSizePolicy::Fixed;
    q->setSizePolicy(policy, policy);
    q->updateGeometry();
}

void TDUvadaLiquidIndicatorPrivate::SizeChange()
{
    QWidget *parent = q->parentWidget();
    if (!parent) {
        // Taken off its parent: nothing to invalidate there, the widget itself takes the new size.
        q->resize(RotatedWidgetSize());
        UpdateWindowRegion();
        Invalidate();
        return;
    }
    const QRegion oldRegion = OldRegionInParent();
    q->resize(RotatedWidgetSize());
    UpdateWindowRegion();
    parent->update(oldRegion);
    Invalidate();
    parent->update();
}

void TDUvadaLiquidIndicatorPrivate::AngleChange()
{
    q->resize(RotatedWidgetSize());
    UpdateWindowRegion();
    Invalidate();
}

void TDUvadaLiquidIndicatorPrivate::BringBackToRotatedSize()
{
    QWidget *parent = q->parentWidget();
    const QRegion oldRegion = parent ? OldRegionInParent() : QRegion();
    q->resize(RotatedWidgetSize());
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
    if (HalfTurned())
        TakeIndicatorSize(q->width(), q->height());
    else if (QuarterTurned())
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
    d->isHovered_ = true;
    d->Invalidate();
    QWidget::enterEvent(event);
    emit mouseEntered();
}

void TDUvadaLiquidIndicator::leaveEvent(QEvent *event)
{
    d->isHovered_ = false;
    d->Invalidate();
    QWidget::leaveEvent(event);
    emit mouseExited();
}

void TDUvadaLiquidIndicatorPrivate::AskRepaint(const QRect &rect)
{
    lastRepaintAsked_ = rect;
    q->update(rect);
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
        // built: a new palette needs a whole new frame, or a new text would
        // repaint only its segments in the new colours.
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
    EnsureFrame();
    if (frameBitmap_.isNull()) {
        // A frame beyond the size limit, or one there was no memory for: show the plain background.
        if (!clipRegion_)
            painter.fillRect(q->rect(), DUvada::ToQColor(fields_.BackColor));
        return;
    }
    DrawFrame(painter, frameBitmap_, clipRegion_, exposed);
}
