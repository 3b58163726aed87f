#pragma once
// The Qt Quick item's picture on the scene graph. With OpenGL the picture
// lies on the window's shared texture pages where it finds room, and a new
// text uploads only the cells it repainted (texturepages.h); the software
// renderer draws it from a copy that a new text updates (picturenode.h).
// Otherwise (other renderers, or no room on a page) the whole picture is a
// base of textures made when the frame is rebuilt. On a larger display a
// cell that a new text repainted shows on a node of its own over the base,
// with a texture of its box's pixels from the window's texture cache: a
// digit shown before takes the texture made then, so that a new number
// mostly switches textures rather than making and uploading the whole
// picture again. A small display's picture is made again whole, on the
// same nodes.
//
// Base and cells are cut into tiles no larger than the renderer's largest
// texture, so that a display of any size can be shown.
//
// Made, changed and deleted on the scene graph's render thread (in
// updatePaintNode, while the item's thread waits).
//
// A transform node that does not transform: Qt 6.4's software renderer
// draws a node added under a plain QSGNode that an item already shows
// without the item's own transform (at the window's corner).

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSGTransformNode>

#include "texturepages.h"

#include <memory>
#include <vector>

class QQuickWindow;
class QSGImageNode;
class QSGTexture;

namespace DUvada::Quick {

class PictureNode;
class TextureCache;

// The pixels of a part of a picture, for a texture of their own.
QImage TexturePixels(const QImage &picture, const QRect &part);

class FrameNode : public QSGTransformNode
{
public:
    // The largest tile's side for this window's renderer.
    explicit FrameNode(QQuickWindow &window);
    ~FrameNode() override;
    FrameNode(const FrameNode &) = delete;
    FrameNode &operator=(const FrameNode &) = delete;

    // The whole picture anew (its pixels are the device's); drops the cells.
    void ShowWhole(const QImage &picture);
    // The picture changed only inside these boxes (in its pixels) since it
    // was last shown: each box shows on a cell node, and every cell node a
    // box overlaps shows the picture's pixels anew. A picture of another
    // size, or a box too large for one texture, is shown whole.
    void ShowCells(const QImage &picture, const std::vector<QRect> &boxes);
    // Where the whole picture lies in the item (logical pixels): at a device
    // pixel ratio r a picture of N pixels is N / r wide, and one pixel
    // stretched over the target is a plain colour.
    void Place(const QRectF &target);

    // What the item last showed here: its frame's rebuild count.
    int version = -1;

    // The largest tile's side, whatever the renderer allows; 0: the
    // renderer's. For tests of the tiling: with a limit the picture is
    // always shown on Qt Quick's own textures.
    static void SetTileLimit(int side);
    int baseTiles() const { return int(base_.size()); }
    int cellNodes() const { return int(cells_.size()); }

private:
    struct Tile {
        QRect rect;                   // in the picture's pixels
        QSGImageNode *node = nullptr; // a child of this node
        std::shared_ptr<QSGTexture> texture;
    };

    void AddTile(std::vector<Tile> &tiles, std::shared_ptr<QSGTexture> texture, const QRect &rect);
    void DropTiles(std::vector<Tile> &tiles);
    void PlaceTile(Tile &tile) const;
    void ShowCell(Tile &cell, const QImage &picture);
    bool ShowWholeDrawn(const QImage &picture);
    bool ShowWholeOnPage(const QImage &picture);
    bool ShowCellsOnPage(const QImage &picture, const std::vector<QRect> &boxes);
    void LeavePage();
    void DropPictureNode();
    void PlacePageNode();

    QQuickWindow &window_;
    int maxTile_;
    std::shared_ptr<TextureCache> cache_;
    std::shared_ptr<TexturePages> pages_; // none but with OpenGL
    TexturePages::Place place_;           // the picture's, while it has one
    QSGImageNode *pageNode_ = nullptr;    // shows the place
    std::vector<QRect> changedParts_;     // kept for its memory
    bool software_;                       // the renderer draws with QPainter
    PictureNode *pictureNode_ = nullptr;  // the software renderer's
    std::vector<Tile> base_;
    std::vector<Tile> cells_; // over the base, in the order they came
    QSize pictureSize_;
    QRectF target_;
};

} // namespace DUvada::Quick
