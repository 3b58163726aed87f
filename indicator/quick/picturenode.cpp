// The picture drawn by the software renderer without a texture.
#include "picturenode.h"

#include <QPainter>
#include <QQuickWindow>

#include <cstring>

namespace DUvada::Quick {

void PictureNode::ShowWhole(const QImage &picture)
{
    picture_ = picture.copy(); // never shared with the frame, which is painted in place
    picture_.setDevicePixelRatio(1);
    markDirty(QSGNode::DirtyMaterial);
}

bool PictureNode::ShowCells(const QImage &picture, const std::vector<QRect> &boxes)
{
    if (picture.size() != picture_.size() || picture.format() != picture_.format() || picture.depth() != 32)
        return false;
    uchar *to = picture_.bits(); // one detach check, not one a row
    const uchar *from = picture.constBits();
    const auto toLine = std::size_t(picture_.bytesPerLine());
    const auto fromLine = std::size_t(picture.bytesPerLine());
    for (const QRect &changed : boxes) {
        const QRect box = changed & picture.rect();
        const auto left = std::size_t(box.left()) * 4;
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::memcpy(to + std::size_t(y) * toLine + left, from + std::size_t(y) * fromLine + left,
                        std::size_t(box.width()) * 4);
    }
    markDirty(QSGNode::DirtyMaterial);
    return true;
}

void PictureNode::Place(const QRectF &target)
{
    target_ = target;
    markDirty(QSGNode::DirtyGeometry);
}

// The renderer hands the node its place in the window, opacity and clip; the
// painter's own state is put back after.
void PictureNode::render(const RenderState *state)
{
    QSGRendererInterface *renderer = window_.rendererInterface();
    auto *painter = static_cast<QPainter *>(
        renderer->graphicsApi() == QSGRendererInterface::Software && !picture_.isNull()
            ? renderer->getResource(&window_, QSGRendererInterface::PainterResource)
            : nullptr);
    if (!painter)
        return;
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    painter->drawImage(target_, picture_);
}

QSGRenderNode::StateFlags PictureNode::changedStates() const
{
    return {};
}

QSGRenderNode::RenderingFlags PictureNode::flags() const
{
    RenderingFlags flags = BoundedRectRendering;
    if (!picture_.hasAlphaChannel())
        flags |= OpaqueRendering;
    return flags;
}

QRectF PictureNode::rect() const
{
    return target_;
}

} // namespace DUvada::Quick
