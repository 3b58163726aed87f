#pragma once
// Pages of OpenGL texture that the displays of a window share, each display
// its own place on a page. A new text uploads only the pixels it changed to
// the display's place; the display's node keeps its texture and place, so
// that Qt Quick neither makes a texture nor changes a node's geometry. A
// page's displays share one texture, so that the scene graph draws them in
// one batch, as it draws the textures of its own atlas.
//
// Opaque pictures (no alpha channel) and pictures with alpha lie on pages of
// their own: the scene graph blends a texture's every pixel or none. The
// first page is small (512 pixels a side) and each further one larger, so
// that a window of one display does not hold megabytes of texture.
//
// Each place has a border of one pixel repeating the picture's edge, as Qt's
// atlas has, so that a display drawn turned or scaled never samples its
// neighbour.
//
// One set of pages a window, used on its render thread while the window's
// OpenGL context is current (in updatePaintNode); none for other renderers.
// The pages go with the window's scene graph.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class QQuickWindow;
class QSGTexture;

namespace DUvada::Quick {

class TexturePages
{
public:
    // A display's place on a page; empty when it has none.
    struct Place {
        int page = -1;
        QRect rect; // with the border, in the page's pixels
        explicit operator bool() const { return page >= 0; }
        // Where the picture's own pixels lie.
        QRect inside() const { return rect.adjusted(1, 1, -1, -1); }
    };

    // The window's pages, made at the first call; none unless the window
    // renders with OpenGL and its context is current. No page is larger
    // than `maxTextureSide`, the renderer's largest texture.
    static std::shared_ptr<TexturePages> Of(QQuickWindow &window, int maxTextureSide);

    TexturePages(QQuickWindow &window, int maxTextureSide);
    ~TexturePages();
    TexturePages(const TexturePages &) = delete;
    TexturePages &operator=(const TexturePages &) = delete;

    // A place for a picture of this size, or none when no page has room or
    // the picture is larger than a page.
    Place Take(QSize pictureSize, bool opaque);
    void Give(Place &place);

    QSGTexture *Texture(const Place &place) const;

    // Uploads the whole picture to its place, its border too.
    bool UploadWhole(const Place &place, const QImage &picture);
    // Uploads parts of the picture, none of which touches its edge (the
    // border repeats the edge); false, with nothing uploaded, when one does.
    bool UploadParts(const Place &place, const QImage &picture, const std::vector<QRect> &parts);

    int pageCount() const { return int(pages_.size()); }

    // Deletes the textures; on the render thread, the context current.
    void Release();

private:
    struct Shelf {
        int y;
        int height;
        int used; // pixels from the left
    };
    struct Page;

    bool Upload(const Place &place, const QImage &pixels, const std::vector<QRect> &parts, QPoint origin);
    int NewPage(bool opaque, QSize need);

    QQuickWindow &window_;
    int side_; // the largest page's
    std::vector<std::unique_ptr<Page>> pages_;
    bool released_ = false; // with the scene graph: no pages any more
};

} // namespace DUvada::Quick
