// The Qt Quick item: its size rules, hover, and the frame on the scene graph.
#include "liquidindicatoritem.h"

#include "framenode.h"

#include "colors.h"
#include "layout.h"
#include "painting.h"
#include "polygonscan.h"

#include <QPainter>
#include <QPolygon>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace DUvada;

namespace {

// An item's side in whole pixels, as a widget's size is: 0 to kMaxSide.
int Side(qreal pixels)
{
    return static_cast<int>(std::clamp<qreal>(std::round(pixels), 0, kMaxSide));
}

// A coordinate on the device's pixel grid, rounded as Qt rounds a widget's
// edges (halves up): the pixels of [a, b) are those from Snap(a) to Snap(b).
double Snap(double devicePixels)
{
    return std::floor(devicePixels + 0.5);
}

// A logical region on the device's pixels, its edges rounded as Qt rounds
// those of a widget's mask.
QRegion DeviceRegion(const QRegion &logical, double ratio)
{
    if (ratio == 1)
        return logical;
    QRegion device;
    for (const QRect &rect : logical)
        device += QRect(
            QPoint(int(Snap(rect.left() * ratio)), int(Snap(rect.top() * ratio))),
            QPoint(int(Snap((rect.right() + 1) * ratio)) - 1, int(Snap((rect.bottom() + 1) * ratio)) - 1));
    return device;
}

// Copies the part of the frame's pixels that lies in the mask; the rest of
// the part becomes transparent. Pixels for pixels, whatever the ratio.
void CopyMasked(QImage &shown, const QImage &frame, const QRegion &mask, const QRect &part)
{
    QPainter painter(&shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, Qt::transparent);
    painter.setClipRegion(mask & part);
    painter.drawImage(QRectF(part), frame, QRectF(part));
}

} // namespace

LiquidIndicatorItem::LiquidIndicatorItem(QQuickItem *parent) : QQuickItem(parent), frame_(*this)
{
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    SizeRulesChanged();
}

LiquidIndicatorItem::~LiquidIndicatorItem() = default;

// The frame has the turned indicator's size; at multiples of 90 degrees
// that is the item's own size, which the indicator follows. Kept, as the
// turn's sine and cosine cost more than the rest of a new text's checks.
QSize LiquidIndicatorItem::FrameSize() const
{
    return rotatedSize_;
}

// The frame is centred in the item, on whole device pixels where the item
// lies on them upright and unscaled; at a ratio above 1 its pixels are the
// device's, so it is a fraction of a logical pixel larger than the display.
QRectF LiquidIndicatorItem::frameRect() const
{
    const QSize size = FrameSize();
    const double ratio = FrameRatio();
    const QSizeF shown(DeviceSize(size.width(), ratio) / ratio, DeviceSize(size.height(), ratio) / ratio);
    const QPointF centred((width() - size.width()) / 2, (height() - size.height()) / 2);
    const QPointF scene = mapToScene(QPointF(0, 0));
    if (mapToScene(QPointF(1, 1)) - scene != QPointF(1, 1))
        return {QPointF(Snap(centred.x()), Snap(centred.y())), shown};
    const QPointF device = (scene + centred) * ratio;
    return {QPointF(Snap(device.x()), Snap(device.y())) / ratio - scene, shown};
}

double LiquidIndicatorItem::FrameRatio() const
{
    const QQuickWindow *shownIn = window();
    const double ratio = shownIn ? shownIn->effectiveDevicePixelRatio() : 1;
    if (!(ratio > 1))
        return 1;
    // As the widget does: a frame beyond the limit at the ratio is built at 1.
    const QSize size = FrameSize();
    const std::int64_t devicePixels =
        std::int64_t{DeviceSize(size.width(), ratio)} * DeviceSize(size.height(), ratio);
    return devicePixels <= kMaxFramePixels ? ratio : 1;
}

bool LiquidIndicatorItem::contains(const QPointF &point) const
{
    // The turned indicator's rectangle, not the corners beside it.
    const QPolygonF outline = QPolygonF(ToQPolygon(WindowRegionPoints(frame_.LayoutInputOf())));
    return outline.containsPoint(point - frameRect().topLeft(), Qt::OddEvenFill);
}

void LiquidIndicatorItem::Invalidate()
{
    frame_.Invalidate();
    polish(); // rebuilt on the GUI thread, where the frame lives
    update();
}

// A new text: the frame repaints the changed cells, or is stale and is
// rebuilt.
void LiquidIndicatorItem::RepaintText()
{
    if (!frame_.TextChanged(&repainted_)) {
        polish();
        update();
        return;
    }
    // The frame is not stale: its count is read without a rebuild. A repaint
    // counts one; more means the frame was rebuilt in between, and the node
    // takes the whole of it.
    const int version = frame_.rebuildCount();
    if (version - 1 != damageVersion_)
        damageBase_ = kNoVersion;
    damageVersion_ = version;
    for (const QRect &box : repainted_)
        if (std::find(damage_.begin(), damage_.end(), box) == damage_.end())
            damage_.push_back(box);
    // Many texts of many cells before the node syncs: the whole frame.
    if (damage_.size() > kMaxDamagedCells) {
        damageBase_ = kNoVersion;
        damage_.clear();
    }
    if (!repainted_.empty())
        update();
}

void LiquidIndicatorItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Another screen or window: maybe another device pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        Invalidate();
    QQuickItem::itemChange(change, value);
}

// Called whenever the indicator's width, height or angle changed. A frame
// read in between (by a change signal's handler) was built at the old size.
void LiquidIndicatorItem::SizeRulesChanged()
{
    if (Store(rotatedSize_, frame_.RotatedSize()))
        Invalidate();
    setImplicitSize(rotatedSize_.width(), rotatedSize_.height());
}

void LiquidIndicatorItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        FollowItemSize();
    update();
}

// At multiples of 180 degrees the indicator takes the item's size, at odd
// multiples of 90 degrees with the sides exchanged; at other angles it keeps
// its own.
void LiquidIndicatorItem::FollowItemSize()
{
    if (frame_.HalfTurned())
        TakeIndicatorSize(Side(width()), Side(height()));
    else if (frame_.QuarterTurned())
        TakeIndicatorSize(Side(height()), Side(width()));
}

// The fields are written directly, not through the setters, which reject 0.
void LiquidIndicatorItem::TakeIndicatorSize(int width, int height)
{
    const bool widthChanged = Store(frame_.fields.IndicatorWidth, width);
    const bool heightChanged = Store(frame_.fields.IndicatorHeight, height);
    Invalidate();
    if (widthChanged)
        emit indicatorWidthChanged(width);
    if (heightChanged)
        emit indicatorHeightChanged(height);
    SizeRulesChanged();
}

void LiquidIndicatorItem::SetHovered(bool hovered)
{
    const bool changed = Store(frame_.hovered, hovered);
    Invalidate();
    if (changed)
        emit hoveredChanged(hovered);
}

void LiquidIndicatorItem::hoverEnterEvent(QHoverEvent *event)
{
    SetHovered(true);
    QQuickItem::hoverEnterEvent(event);
    emit entered();
}

void LiquidIndicatorItem::hoverLeaveEvent(QHoverEvent *event)
{
    SetHovered(false);
    QQuickItem::hoverLeaveEvent(event);
    emit exited();
}

void LiquidIndicatorItem::updatePolish()
{
    frame_.EnsureFrame();
}

QImage LiquidIndicatorItem::shownFrame() const
{
    const IndicatorFrame &frame = frame_.EnsureFrame();
    const QImage &bitmap = frame.frameBitmap();
    if (bitmap.isNull())
        return PlainPicture();
    const std::optional<QRegion> mask = Mask();
    if (!mask)
        return bitmap;
    QImage shown(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    CopyMasked(shown, bitmap, *mask, shown.rect());
    return shown;
}

// A frame beyond the size limit, or one there was no memory for: the plain
// background (nothing when transparent), one pixel stretched.
QImage LiquidIndicatorItem::PlainPicture() const
{
    QImage plain(1, 1, QImage::Format_ARGB32_Premultiplied);
    plain.fill(frame_.clipRegion() ? QColor(Qt::transparent) : DUvada::ToQColor(frame_.fields.BackColor));
    return plain;
}

// The pixels of the frame that are shown, in its own pixels: the widget's
// window region (the turned rectangle alone) and the clip region of a
// transparent display. None when every pixel is.
std::optional<QRegion> LiquidIndicatorItem::Mask() const
{
    const QImage &bitmap = frame_.frameBitmap();
    const QRect whole = bitmap.rect();
    const QRegion window = DeviceRegion(WindowRegion(), frame_.frameRatio()) & whole;
    const std::optional<QRegion> &clip = frame_.clipRegion();
    if (!clip && window == QRegion(whole))
        return std::nullopt;
    return clip ? window & *clip : window;
}

// The widget's window region, in logical pixels of the frame.
QRegion LiquidIndicatorItem::WindowRegion() const
{
    const Tpoints corners = WindowRegionPoints(frame_.LayoutInputOf());
    return RegionOfPolygon(corners, FrameSize());
}

// Hands the frame to the node: the cells new texts repainted since the node
// last showed it, or the whole frame.
void LiquidIndicatorItem::ShowFrame(Quick::FrameNode &node)
{
    const int version = frame_.rebuildCount();
    if (node.version == version)
        return;
    const QImage &bitmap = frame_.frameBitmap();
    const bool onlyText = node.version == damageBase_ && version == damageVersion_;
    if (!onlyText || bitmap.isNull()) {
        mask_ = bitmap.isNull() ? std::nullopt : Mask();
        // The frame itself where nothing is masked: the node copies what it
        // shows, and the frame is painted in place without a copy.
        shown_ = QImage();
        if (bitmap.isNull()) {
            node.ShowWhole(PlainPicture());
        } else if (!mask_) {
            node.ShowWhole(bitmap);
        } else {
            shown_ = QImage(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
            CopyMasked(shown_, bitmap, *mask_, shown_.rect());
            node.ShowWhole(shown_);
        }
    } else if (mask_) {
        // The masks stay as they were for a new text: the changed cells alone.
        for (const QRect &box : damage_)
            CopyMasked(shown_, bitmap, *mask_, box);
        node.ShowCells(shown_, damage_);
    } else {
        node.ShowCells(bitmap, damage_);
    }
    node.version = version;
}

QSGNode *LiquidIndicatorItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<Quick::FrameNode *>(old);
    const QRectF target = frameRect();
    if (target.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new Quick::FrameNode(*window());
    node->Place(target);
    ShowFrame(*node);
    damageBase_ = damageVersion_ = node->version;
    damage_.clear();
    return node;
}

LiquidIndicatorItem::ColorScheme LiquidIndicatorItem::colorScheme() const
{
    return static_cast<ColorScheme>(frame_.fields.ColorScheme);
}
int LiquidIndicatorItem::signNumber() const
{
    return frame_.fields.SignNumber;
}
int LiquidIndicatorItem::indicatorWidth() const
{
    return frame_.fields.IndicatorWidth;
}
int LiquidIndicatorItem::indicatorHeight() const
{
    return frame_.fields.IndicatorHeight;
}
int LiquidIndicatorItem::indicatorAngle() const
{
    return frame_.fields.IndicatorAngle;
}
int LiquidIndicatorItem::indicatorGap() const
{
    return frame_.fields.IndicatorGap;
}
QString LiquidIndicatorItem::text() const
{
    return QString::fromLatin1(frame_.fields.Indicatorstring);
}
LiquidIndicatorItem::IndicatorKind LiquidIndicatorItem::indicatorKind() const
{
    return static_cast<IndicatorKind>(frame_.fields.IndicatorKind);
}
LiquidIndicatorItem::BevelKind LiquidIndicatorItem::innerBevel() const
{
    return static_cast<BevelKind>(frame_.fields.InnerBevel);
}
LiquidIndicatorItem::BevelKind LiquidIndicatorItem::outerBevel() const
{
    return static_cast<BevelKind>(frame_.fields.OuterBevel);
}
int LiquidIndicatorItem::innerBevelWidth() const
{
    return frame_.fields.InnerBevelWidth;
}
int LiquidIndicatorItem::outerBevelWidth() const
{
    return frame_.fields.OuterBevelWidth;
}
QColor LiquidIndicatorItem::bevelColor() const
{
    return DUvada::ToQColor(frame_.fields.BevelColor);
}
QColor LiquidIndicatorItem::backColor() const
{
    return DUvada::ToQColor(frame_.fields.BackColor);
}
QColor LiquidIndicatorItem::numberForeColor() const
{
    return DUvada::ToQColor(frame_.fields.NumberForeColor);
}
QColor LiquidIndicatorItem::numberForeColor1() const
{
    return DUvada::ToQColor(frame_.fields.NumberForeColor1);
}
QColor LiquidIndicatorItem::numberBackColor() const
{
    return DUvada::ToQColor(frame_.fields.NumberBackColor);
}
LiquidIndicatorItem::IndicatorStyle LiquidIndicatorItem::indicatorStyle() const
{
    return static_cast<IndicatorStyle>(frame_.fields.IndicatorStyle);
}
LiquidIndicatorItem::MouseAction LiquidIndicatorItem::mouseAction() const
{
    return static_cast<MouseAction>(frame_.fields.MouseAction);
}
LiquidIndicatorItem::TransparentMode LiquidIndicatorItem::transparentMode() const
{
    return static_cast<TransparentMode>(frame_.fields.TransparentMode);
}
QUrl LiquidIndicatorItem::backMaterial() const
{
    return backMaterial_;
}
QUrl LiquidIndicatorItem::foreMaterial() const
{
    return foreMaterial_;
}
LiquidIndicatorItem::MaterialShadowMode LiquidIndicatorItem::materialShadowMode() const
{
    return static_cast<MaterialShadowMode>(frame_.fields.MaterialShadowMode);
}
LiquidIndicatorItem::MaterialMode LiquidIndicatorItem::materialMode() const
{
    return static_cast<MaterialMode>(frame_.fields.MaterialMode);
}
LiquidIndicatorItem::MaterialMode LiquidIndicatorItem::foreMaterialMode() const
{
    return static_cast<MaterialMode>(frame_.fields.ForeMaterialMode);
}
bool LiquidIndicatorItem::isHovered() const
{
    return frame_.hovered;
}
