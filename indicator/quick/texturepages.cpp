// The displays' shared pages of OpenGL texture.
#include "texturepages.h"

#include "perwindow.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGTexture>

#include <algorithm>
#include <cstring>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtQuick/qsgtexture_platform.h>
#endif

namespace DUvada::Quick {

struct TexturePages::Page {
    unsigned id = 0; // the OpenGL texture's name
    std::unique_ptr<QSGTexture> texture;
    int side = 0;
    bool opaque = false;
    std::vector<Shelf> shelves;
    std::vector<QRect> given; // places given back, taken again at the same size
    int taken = 0;

    // Rows of places of about one height (a quarter more at most), the rows
    // one under the other.
    QRect Fit(QSize size)
    {
        for (auto it = given.begin(); it != given.end(); ++it)
            if (it->size() == size) {
                const QRect rect = *it;
                given.erase(it);
                return rect;
            }
        for (Shelf &shelf : shelves)
            if (shelf.height >= size.height() && shelf.height <= size.height() + size.height() / 4 + 2 &&
                side - shelf.used >= size.width()) {
                const QRect rect(shelf.used, shelf.y, size.width(), size.height());
                shelf.used += size.width();
                return rect;
            }
        const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (side - y < size.height())
            return {};
        shelves.push_back({y, size.height(), size.width()});
        return {0, y, size.width(), size.height()};
    }
};

namespace {

// At most this many pages a window; a display that finds no room shows as
// Qt Quick's own textures.
constexpr int kMaxPages = 8;

// The first page's side: 1 MiB of texture for a window of a few displays.
// Each further page has twice the side of the one before, up to the
// largest (16 MiB of RGBA), or the renderer's largest texture if smaller.
constexpr int kFirstPageSide = 512;
constexpr int kLargestPageSide = 2048;

int PageSide(int pagesBefore, QSize need, int largest)
{
    int side = kFirstPageSide << std::min(pagesBefore, 4);
    while (side < need.width() || side < need.height())
        side *= 2;
    return std::min(side, largest);
}

#if QT_CONFIG(opengl)
// The window's context, when it is current on this thread.
QOpenGLContext *CurrentContext(QQuickWindow &window)
{
    QSGRendererInterface *renderer = window.rendererInterface();
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::OpenGL)
        return nullptr;
    auto *context = static_cast<QOpenGLContext *>(
        renderer->getResource(&window, QSGRendererInterface::OpenGLContextResource));
    return context && context == QOpenGLContext::currentContext() ? context : nullptr;
}

bool HasUnpackRowLength(const QOpenGLContext &context)
{
    return !context.isOpenGLES() || context.format().majorVersion() >= 3;
}

// The GL state an upload changes, put back as it was: Qt's renderer keeps
// its own account of it.
class UploadState
{
public:
    UploadState(QOpenGLContext &context, unsigned texture)
        : gl_(*context.functions()), rowLength_(HasUnpackRowLength(context))
    {
        gl_.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_);
        gl_.glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment_);
        if (rowLength_)
            gl_.glGetIntegerv(GL_UNPACK_ROW_LENGTH, &oldRowLength_);
        gl_.glBindTexture(GL_TEXTURE_2D, texture);
        gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (rowLength_)
            gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    ~UploadState()
    {
        gl_.glBindTexture(GL_TEXTURE_2D, GLuint(bound_));
        gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment_);
        if (rowLength_)
            gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, oldRowLength_);
    }
    UploadState(const UploadState &) = delete;
    UploadState &operator=(const UploadState &) = delete;

    QOpenGLFunctions &gl() { return gl_; }
    // Pixels a row of the source, where OpenGL can be told.
    void SetRowLength(int pixels)
    {
        if (rowLength_)
            gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels);
    }

private:
    QOpenGLFunctions &gl_;
    bool rowLength_;
    GLint bound_ = 0;
    GLint alignment_ = 4;
    GLint oldRowLength_ = 0;
};
#endif

// The pixels as OpenGL reads GL_RGBA bytes, rows without padding (four
// bytes a pixel).
QImage RgbaPixels(const QImage &pixels)
{
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_RGBA8888_Premultiplied
                                                           : QImage::Format_RGBX8888);
}

// The picture with a border of one pixel repeating its edge, in 32 bits a
// pixel.
QImage Bordered(const QImage &picture)
{
    const QImage rgba = picture.depth() == 32 ? picture
                        : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                            : QImage::Format_RGB32);
    const int width = rgba.width();
    const int height = rgba.height();
    QImage bordered(width + 2, height + 2, rgba.format());
    for (int y = 0; y < height + 2; ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(rgba.constScanLine(std::clamp(y - 1, 0, height - 1)));
        auto *to = reinterpret_cast<quint32 *>(bordered.scanLine(y));
        to[0] = from[0];
        std::memcpy(to + 1, from, std::size_t(width) * sizeof(quint32));
        to[width + 1] = from[width - 1];
    }
    return bordered;
}

} // namespace

std::shared_ptr<TexturePages> TexturePages::Of(QQuickWindow &window, int maxTextureSide)
{
#if QT_CONFIG(opengl)
    if (!CurrentContext(window))
        return nullptr;
    static PerWindow<TexturePages> windowPages;
    return windowPages.Of(
        window, [&window, maxTextureSide] { return std::make_shared<TexturePages>(window, maxTextureSide); },
        [](TexturePages &pages) { pages.Release(); });
#else
    Q_UNUSED(window)
    Q_UNUSED(maxTextureSide)
    return nullptr;
#endif
}

TexturePages::TexturePages(QQuickWindow &window, int maxTextureSide)
    : window_(window), side_(std::min(kLargestPageSide, maxTextureSide))
{
}

// Pages still held when the scene graph went without telling (no context to
// delete them in) are left to the context's end.
TexturePages::~TexturePages() = default;

void TexturePages::Release()
{
#if QT_CONFIG(opengl)
    QOpenGLContext *context = CurrentContext(window_);
    for (const std::unique_ptr<Page> &page : pages_) {
        page->texture.reset();
        if (context)
            context->functions()->glDeleteTextures(1, &page->id);
    }
#endif
    pages_.clear();
    released_ = true;
}

int TexturePages::NewPage(bool opaque, QSize need)
{
#if QT_CONFIG(opengl)
    QOpenGLContext *context = CurrentContext(window_);
    if (!context || released_ || int(pages_.size()) >= kMaxPages)
        return -1;
    QOpenGLFunctions &gl = *context->functions();
    auto page = std::make_unique<Page>();
    page->opaque = opaque;
    page->side = PageSide(int(pages_.size()), need, side_);
    const int side = page->side;
    gl.glGenTextures(1, &page->id);
    {
        const UploadState state(*context, page->id);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Desktop OpenGL is told the uploads' byte order (GL_BGRA), so that
        // the driver can store the pixels as they come.
        const bool es = context->isOpenGLES();
        gl.glTexImage2D(GL_TEXTURE_2D, 0, es ? GL_RGBA : 0x8058 /* GL_RGBA8 */, side, side, 0,
                        es ? GL_RGBA : 0x80E1 /* GL_BGRA */, GL_UNSIGNED_BYTE, nullptr);
    }
    page->texture.reset(QNativeInterface::QSGOpenGLTexture::fromNative(
        page->id, &window_, QSize(side, side),
        opaque ? QQuickWindow::CreateTextureOptions() : QQuickWindow::TextureHasAlphaChannel));
    if (!page->texture) {
        gl.glDeleteTextures(1, &page->id);
        return -1;
    }
    pages_.push_back(std::move(page));
    return int(pages_.size()) - 1;
#else
    Q_UNUSED(opaque)
    return -1;
#endif
}

TexturePages::Place TexturePages::Take(QSize pictureSize, bool opaque)
{
    const QSize size = pictureSize + QSize(2, 2);
    if (pictureSize.isEmpty() || size.width() > side_ || size.height() > side_)
        return {};
    for (std::size_t i = 0; i <= pages_.size(); ++i) {
        const int index = i < pages_.size() ? int(i) : NewPage(opaque, size);
        if (index < 0)
            return {};
        Page &page = *pages_[std::size_t(index)];
        if (page.opaque != opaque)
            continue;
        const QRect rect = page.Fit(size);
        if (!rect.isEmpty()) {
            ++page.taken;
            return {index, rect};
        }
    }
    return {};
}

// A page all of whose places came back starts empty again.
void TexturePages::Give(Place &place)
{
    if (place && std::size_t(place.page) < pages_.size()) {
        Page &page = *pages_[std::size_t(place.page)];
        page.given.push_back(place.rect);
        if (--page.taken == 0) {
            page.shelves.clear();
            page.given.clear();
        }
    }
    place = {};
}

QSGTexture *TexturePages::Texture(const Place &place) const
{
    return place && std::size_t(place.page) < pages_.size() ? pages_[std::size_t(place.page)]->texture.get()
                                                           : nullptr;
}

bool TexturePages::UploadWhole(const Place &place, const QImage &picture)
{
    if (picture.size() != place.inside().size())
        return false;
    const QImage bordered = Bordered(picture);
    return Upload(place, bordered, {bordered.rect()}, place.rect.topLeft());
}

bool TexturePages::UploadParts(const Place &place, const QImage &picture, const std::vector<QRect> &parts)
{
    const QRect inner = picture.rect().adjusted(1, 1, -1, -1);
    if (picture.size() != place.inside().size() ||
        !std::all_of(parts.begin(), parts.end(), [&inner](const QRect &part) { return inner.contains(part); }))
        return false;
    return Upload(place, picture, parts, place.inside().topLeft());
}

// Each part goes to `origin` plus its own top left. Desktop OpenGL reads the
// picture's own 32-bit pixels in place (GL_BGRA is their byte order on a
// little-endian machine); OpenGL ES is given a copy in RGBA byte order.
bool TexturePages::Upload(const Place &place, const QImage &pixels, const std::vector<QRect> &parts, QPoint origin)
{
#if QT_CONFIG(opengl)
    QOpenGLContext *context = CurrentContext(window_);
    if (!context || !place || std::size_t(place.page) >= pages_.size() || pixels.depth() != 32)
        return false;
    const bool inPlace = !context->isOpenGLES() && Q_BYTE_ORDER == Q_LITTLE_ENDIAN &&
                         (pixels.format() == QImage::Format_RGB32 ||
                          pixels.format() == QImage::Format_ARGB32_Premultiplied);
    UploadState state(*context, pages_[std::size_t(place.page)]->id);
    if (inPlace)
        state.SetRowLength(int(pixels.bytesPerLine() / 4));
    for (const QRect &part : parts) {
        const QPoint to = origin + part.topLeft();
        if (inPlace) {
            state.gl().glTexSubImage2D(GL_TEXTURE_2D, 0, to.x(), to.y(), part.width(), part.height(),
                                       0x80E1 /* GL_BGRA */, GL_UNSIGNED_BYTE,
                                       pixels.constScanLine(part.top()) + part.left() * 4);
        } else {
            const QImage rgba = RgbaPixels(part == pixels.rect() ? pixels : pixels.copy(part));
            state.gl().glTexSubImage2D(GL_TEXTURE_2D, 0, to.x(), to.y(), rgba.width(), rgba.height(), GL_RGBA,
                                       GL_UNSIGNED_BYTE, rgba.constBits());
        }
    }
    return true;
#else
    Q_UNUSED(place)
    Q_UNUSED(pixels)
    Q_UNUSED(parts)
    Q_UNUSED(origin)
    return false;
#endif
}

} // namespace DUvada::Quick
