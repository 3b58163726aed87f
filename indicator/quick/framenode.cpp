// The item's picture on the scene graph: base tiles and cell nodes.
#include "framenode.h"

#include "picturenode.h"
#include "texturecache.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#if QT_CONFIG(opengl)
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#endif

#include <algorithm>
#include <atomic>
#include <climits>

namespace DUvada::Quick {
namespace {

// At most this many cell nodes lie over a display's base; a new cell beyond
// them makes the whole picture the base again.
constexpr std::size_t kMaxCells = 256;

// A smaller picture is shown whole for each new text: each node costs Qt
// Quick about what copying and uploading a few thousand pixels does, so
// that cell nodes over a small display cost more than they save. (Measured
// with the dashboard of bench/dashboard -q, both renderers: its displays of
// 3,300 pixels cost the same or more with cell nodes, displays of 78,000
// pixels 10 to 25 % less.)
constexpr std::int64_t kMinCellPicturePixels = 16384;

// The largest texture every renderer without a query makes: Vulkan's least
// guaranteed limit (Direct3D 11 and Metal allow more).
constexpr int kSafeTextureSide = 4096;

std::atomic<int> tileLimit{0};

// The largest texture side of the window's renderer. OpenGL is asked (its
// context is current while the scene graph syncs); the software renderer
// draws images of any size.
int MaxTextureSide(QQuickWindow &window)
{
    QSGRendererInterface *renderer = window.rendererInterface();
    if (renderer->graphicsApi() == QSGRendererInterface::Software)
        return INT_MAX;
#if QT_CONFIG(opengl)
    if (renderer->graphicsApi() == QSGRendererInterface::OpenGL) {
        auto *context = static_cast<QOpenGLContext *>(
            renderer->getResource(&window, QSGRendererInterface::OpenGLContextResource));
        GLint side = 0;
        if (context && context == QOpenGLContext::currentContext())
            context->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        if (side > 0)
            return side;
    }
#endif
    return kSafeTextureSide;
}

// The rectangles of at most `side` pixels a side that cover the area, row
// by row.
// (In 64 bits: the side may be INT_MAX.)
std::vector<QRect> Tiles(const QRect &area, int side)
{
    std::vector<QRect> tiles;
    const auto extent = [side](std::int64_t from, std::int64_t last) {
        return int(std::min<std::int64_t>(side, last - from + 1));
    };
    for (std::int64_t y = area.top(); y <= area.bottom(); y += side)
        for (std::int64_t x = area.left(); x <= area.right(); x += side)
            tiles.emplace_back(int(x), int(y), extent(x, area.right()), extent(y, area.bottom()));
    return tiles;
}

// Removes and deletes a child node, if there is one.
template <class Node>
void DropChild(QSGNode &parent, Node *&child)
{
    if (child) {
        parent.removeChildNode(child);
        delete child;
        child = nullptr;
    }
}

std::int64_t Pixels(const QRect &rect)
{
    return std::int64_t{rect.width()} * rect.height();
}

} // namespace

// Of ratio 1, as the node places the pixels (the software renderer would
// draw a frame's picture of ratio 2 at half its size). The whole picture of
// ratio 1 is shared, not copied: painting the frame again copies it first
// should its texture still hold it.
QImage TexturePixels(const QImage &picture, const QRect &part)
{
    if (part == picture.rect() && picture.devicePixelRatio() == 1)
        return picture;
    QImage pixels = picture.copy(part);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

FrameNode::FrameNode(QQuickWindow &window)
    : window_(window),
      maxTile_(MaxTextureSide(window)),
      cache_(TextureCache::Of(window)),
      software_(window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
{
    if (const int limit = tileLimit.load(); limit > 0) {
        maxTile_ = std::min(maxTile_, limit);
        software_ = false;
    } else {
        pages_ = TexturePages::Of(window, maxTile_);
    }
}

// The nodes go before their textures.
FrameNode::~FrameNode()
{
    DropTiles(cells_);
    DropTiles(base_);
    LeavePage();
    DropPictureNode();
}

void FrameNode::SetTileLimit(int side)
{
    tileLimit = side;
}

void FrameNode::AddTile(std::vector<Tile> &tiles, std::shared_ptr<QSGTexture> texture, const QRect &rect)
{
    Tile tile;
    tile.rect = rect;
    tile.texture = std::move(texture);
    tile.node = window_.createImageNode();
    tile.node->setFiltering(QSGTexture::Nearest);
    tile.node->setTexture(tile.texture.get());
    appendChildNode(tile.node);
    PlaceTile(tile);
    tiles.push_back(std::move(tile));
}

void FrameNode::DropTiles(std::vector<Tile> &tiles)
{
    for (Tile &tile : tiles) {
        removeChildNode(tile.node);
        delete tile.node;
    }
    tiles.clear();
}

void FrameNode::ShowWhole(const QImage &picture)
{
    DropTiles(cells_);
    if (ShowWholeDrawn(picture) || ShowWholeOnPage(picture)) {
        DropTiles(base_);
        return;
    }
    LeavePage();
    DropPictureNode();
    const std::vector<QRect> rects =
        picture.isNull() ? std::vector<QRect>() : Tiles(picture.rect(), maxTile_);
    // The same tiles keep their nodes and take new textures: a node less or
    // more makes the renderer sort all of the window's nodes again.
    if (picture.size() != pictureSize_ || rects.size() != base_.size())
        DropTiles(base_);
    pictureSize_ = picture.size();
    QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
    if (picture.hasAlphaChannel())
        options |= QQuickWindow::TextureHasAlphaChannel;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        std::shared_ptr<QSGTexture> texture(
            window_.createTextureFromImage(TexturePixels(picture, rects[i]), options));
        if (i < base_.size()) {
            base_[i].node->setTexture(texture.get());
            base_[i].texture = std::move(texture);
        } else {
            AddTile(base_, std::move(texture), rects[i]);
        }
    }
}

void FrameNode::ShowCells(const QImage &picture, const std::vector<QRect> &boxes)
{
    if (ShowCellsOnPage(picture, boxes))
        return;
    if (pictureNode_ && pictureNode_->ShowCells(picture, boxes))
        return;
    if (base_.empty() || picture.size() != pictureSize_ || Pixels(picture.rect()) < kMinCellPicturePixels) {
        ShowWhole(picture);
        return;
    }
    for (const QRect &changed : boxes) {
        const QRect box = changed & picture.rect();
        if (box.isEmpty())
            continue;
        // Every cell node over changed pixels shows them anew; the picture
        // changed nowhere else, so the cells never disagree where they overlap.
        bool shown = false;
        for (Tile &cell : cells_)
            if (cell.rect.intersects(box)) {
                ShowCell(cell, picture);
                shown = shown || cell.rect == box;
            }
        if (shown)
            continue;
        if (cells_.size() >= kMaxCells || box.width() > maxTile_ || box.height() > maxTile_) {
            ShowWhole(picture);
            return;
        }
        AddTile(cells_, cache_->Texture(picture, box), box);
    }
}

void FrameNode::ShowCell(Tile &cell, const QImage &picture)
{
    std::shared_ptr<QSGTexture> texture = cache_->Texture(picture, cell.rect);
    if (texture == cell.texture)
        return;
    cell.node->setTexture(texture.get());
    cell.texture = std::move(texture);
}

bool FrameNode::ShowWholeDrawn(const QImage &picture)
{
    if (!software_ || picture.isNull())
        return false;
    if (!pictureNode_) {
        pictureNode_ = new PictureNode(window_);
        appendChildNode(pictureNode_);
    }
    pictureNode_->ShowWhole(picture);
    pictureSize_ = picture.size();
    pictureNode_->Place(target_);
    return true;
}

void FrameNode::DropPictureNode()
{
    DropChild(*this, pictureNode_);
}

// The picture on its place of a page: the place kept while the picture's
// size and kind stay.
bool FrameNode::ShowWholeOnPage(const QImage &picture)
{
    if (!pages_ || picture.isNull())
        return false;
    const bool opaque = !picture.hasAlphaChannel();
    const QSGTexture *held = pages_->Texture(place_);
    if (!held || place_.inside().size() != picture.size() || opaque == held->hasAlphaChannel()) {
        pages_->Give(place_);
        place_ = pages_->Take(picture.size(), opaque);
    }
    if (!place_ || !pages_->UploadWhole(place_, picture))
        return false;
    pictureSize_ = picture.size();
    if (!pageNode_) {
        pageNode_ = window_.createImageNode();
        pageNode_->setFiltering(QSGTexture::Nearest);
        appendChildNode(pageNode_);
    }
    if (pageNode_->texture() != pages_->Texture(place_))
        pageNode_->setTexture(pages_->Texture(place_));
    pageNode_->setSourceRect(place_.inside());
    PlacePageNode();
    // The node is the same, its texture's pixels are new: without a change
    // of the scene graph Qt Quick would not draw the window again.
    pageNode_->markDirty(QSGNode::DirtyMaterial);
    return true;
}

// Only the changed boxes go to the page, in one upload; one at the
// picture's edge, where the place's border repeats it, sends the whole
// picture.
bool FrameNode::ShowCellsOnPage(const QImage &picture, const std::vector<QRect> &boxes)
{
    if (!place_ || picture.size() != pictureSize_)
        return false;
    std::vector<QRect> &parts = changedParts_;
    parts.clear();
    for (const QRect &changed : boxes)
        if (const QRect box = changed & picture.rect(); !box.isEmpty())
            parts.push_back(box);
    if (!pages_->UploadParts(place_, picture, parts))
        return ShowWholeOnPage(picture);
    pageNode_->markDirty(QSGNode::DirtyMaterial);
    return true;
}

void FrameNode::LeavePage()
{
    DropChild(*this, pageNode_);
    if (pages_)
        pages_->Give(place_);
}

void FrameNode::PlacePageNode()
{
    if (pageNode_ && !pictureSize_.isEmpty())
        pageNode_->setRect(target_);
}

void FrameNode::Place(const QRectF &target)
{
    if (target == target_)
        return;
    target_ = target;
    PlacePageNode();
    if (pictureNode_)
        pictureNode_->Place(target_);
    for (Tile &tile : base_)
        PlaceTile(tile);
    for (Tile &tile : cells_)
        PlaceTile(tile);
}

void FrameNode::PlaceTile(Tile &tile) const
{
    if (pictureSize_.isEmpty())
        return;
    const double sx = target_.width() / pictureSize_.width();
    const double sy = target_.height() / pictureSize_.height();
    const QRect &r = tile.rect;
    tile.node->setRect(
        QRectF(target_.x() + r.x() * sx, target_.y() + r.y() * sy, r.width() * sx, r.height() * sy));
}

} // namespace DUvada::Quick
