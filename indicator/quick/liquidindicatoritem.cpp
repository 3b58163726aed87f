// The Qt Quick item: its size rules, hover, and the frame on the scene graph.
#include "liquidindicatoritem.h"

#include "colors.h"
#include "layout.h"
#include "painting.h"
#include "polygonscan.h"

#include <QPainter>
#include <QPolygon>
#include <QQmlContext>
#include <QQmlFile>
#include <QQmlInfo>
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

// The texture of a display, owned by the node that shows it; a new one
// replaces it only when the frame changed.
class FrameNode : public QSGNode
{
public:
    explicit FrameNode(QSGImageNode *image) : image_(image)
    {
        image_->setFiltering(QSGTexture::Nearest);
        appendChildNode(image_);
    }

    void Show(QSGTexture *texture, int version)
    {
        image_->setTexture(texture);
        texture_.reset(texture); // the old one, no longer shown, goes
        version_ = version;
    }
    bool Shows(int version) const { return texture_ && version_ == version; }
    void Place(const QRectF &rect) { image_->setRect(rect); }

private:
    QSGImageNode *image_; // a child: deleted with this node
    std::unique_ptr<QSGTexture> texture_;
    int version_ = -1;
};

} // namespace

LiquidIndicatorItem::LiquidIndicatorItem(QQuickItem *parent) : QQuickItem(parent), frame_(*this)
{
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    SizeRulesChanged();
}

LiquidIndicatorItem::~LiquidIndicatorItem() = default;

// The frame has the turned indicator's size; at multiples of 90 degrees
// that is the item's own size, which the indicator follows.
QSize LiquidIndicatorItem::FrameSize() const
{
    return frame_.RotatedSize();
}

QRectF LiquidIndicatorItem::frameRect() const
{
    const QSize size = FrameSize();
    // Whole pixels, so that the texture's pixels meet the screen's.
    return {qreal(std::round((width() - size.width()) / 2)),
            qreal(std::round((height() - size.height()) / 2)), qreal(size.width()), qreal(size.height())};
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

void LiquidIndicatorItem::SizeRulesChanged()
{
    const QSize natural = frame_.RotatedSize();
    setImplicitSize(natural.width(), natural.height());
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
    if (bitmap.isNull()) {
        // A frame beyond the size limit, or one there was no memory for: the
        // plain background (nothing when transparent), one pixel stretched.
        QImage plain(1, 1, QImage::Format_ARGB32_Premultiplied);
        plain.fill(frame.clipRegion() ? QColor(Qt::transparent) : DUvada::ToQColor(frame.fields.BackColor));
        return plain;
    }
    // The widget's window region: the turned rectangle alone.
    const QRect whole = bitmap.rect();
    const QRegion &window = WindowRegion(whole.size());
    if (!frame.clipRegion() && (QRegion(whole) - window).isEmpty())
        return bitmap;
    QImage shown(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setClipRegion(window);
    DrawFrame(painter, bitmap, frame.clipRegion(), whole);
    return shown;
}

const QRegion &LiquidIndicatorItem::WindowRegion(const QSize &frameSize) const
{
    Tpoints corners = WindowRegionPoints(frame_.LayoutInputOf());
    if (corners != regionCorners_ || frameSize != regionSize_) {
        region_ = RegionOfPolygon(corners, frameSize);
        regionCorners_ = std::move(corners);
        regionSize_ = frameSize;
    }
    return region_;
}

QSGNode *LiquidIndicatorItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<FrameNode *>(old);
    const QRectF rect = frameRect();
    if (rect.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new FrameNode(window()->createImageNode());
    const int version = frame_.rebuildCount();
    if (!node->Shows(version)) {
        const QImage shown = shownFrame();
        // Small frames share the window's atlas: no texture of their own to
        // make, and the displays are drawn together.
        QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
        if (shown.hasAlphaChannel())
            options |= QQuickWindow::TextureHasAlphaChannel;
        node->Show(window()->createTextureFromImage(shown, options), version);
    }
    node->Place(rect);
    return node;
}

QImage LiquidIndicatorItem::LoadMaterial(const QUrl &url) const
{
    if (url.isEmpty())
        return {};
    const QQmlContext *context = qmlContext(this);
    const QUrl resolved = context ? context->resolvedUrl(url) : url;
    const QString file = QQmlFile::urlToLocalFileOrQrc(resolved);
    QImage image;
    if (file.isEmpty() || !image.load(file))
        qmlWarning(this) << "cannot read the material " << resolved.toString()
                         << " (a file or qrc url of an image is needed); none is shown";
    return image;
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
