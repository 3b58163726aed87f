#pragma once
// The picture drawn straight onto the window by Qt Quick's software
// renderer, without a texture: the node keeps its own copy of the picture,
// into which a new text copies the cells it repainted. (A texture of the
// software renderer holds a pixmap that shares the picture's pixels: each
// new text would copy the whole picture, and make a texture, again.)
//
// Changed on the render thread in updatePaintNode; drawn there too.

#include <QImage>
#include <QRectF>
#include <QSGRenderNode>

#include <vector>

class QQuickWindow;

namespace DUvada::Quick {

class PictureNode : public QSGRenderNode
{
public:
    explicit PictureNode(QQuickWindow &window) : window_(window) {}

    // The whole picture anew; its pixels are the device's.
    void ShowWhole(const QImage &picture);
    // Copies the boxes (in the picture's pixels) from a picture of the
    // size shown; false for another size.
    bool ShowCells(const QImage &picture, const std::vector<QRect> &boxes);
    // Where the whole picture lies in the item (logical pixels).
    void Place(const QRectF &target);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    QQuickWindow &window_;
    QImage picture_;
    QRectF target_;
};

} // namespace DUvada::Quick
