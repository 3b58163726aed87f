// The displays' shared textures of picture parts.
#include "texturecache.h"

#include "framenode.h"
#include "perwindow.h"

#include <QHash>
#include <QQuickWindow>
#include <QSGTexture>

#include <cstring>

namespace DUvada::Quick {
namespace {

std::size_t RowBytes(const QImage &picture, const QRect &part)
{
    return std::size_t(part.width()) * std::size_t(picture.depth() / 8);
}

// Rows count from the part's top, and constScanLine accounts for the picture's own row stride.
const uchar *RowStart(const QImage &picture, const QRect &part, int row)
{
    return picture.constScanLine(part.top() + row) +
           std::size_t(part.left()) * std::size_t(picture.depth() / 8);
}

// Each row's hash seeds the next, so neither row padding nor pixels outside the part count. Size
// and format go in first, to tell apart equal bytes in another shape.
std::size_t HashOf(const QImage &picture, const QRect &part)
{
    std::size_t hash = qHashMulti(0, part.width(), part.height(), int(picture.format()));
    for (int y = 0; y < part.height(); ++y)
        hash = qHashBits(RowStart(picture, part, y), RowBytes(picture, part), hash);
    return hash;
}

// Equal hashes do not prove equal pixels. Format and size are compared first, since the row loop
// reads both images by the part's measures.
bool SamePixels(const QImage &picture, const QRect &part, const QImage &pixels)
{
    if (pixels.format() != picture.format() || pixels.size() != part.size())
        return false;
    const std::size_t bytes = RowBytes(picture, part);
    for (int y = 0; y < part.height(); ++y)
        if (std::memcmp(RowStart(picture, part, y), pixels.constScanLine(y), bytes) != 0)
            return false;
    return true;
}

std::int64_t Pixels(const QImage &image)
{
    return std::int64_t{image.width()} * image.height();
}

} // namespace

std::shared_ptr<TextureCache> TextureCache::Of(QQuickWindow &window)
{
    static PerWindow<TextureCache> caches;
    return caches.Of(window, [&window] { return std::make_shared<TextureCache>(window); });
}

// The part must lie inside the picture, because its rows are read through raw pointers.
std::shared_ptr<QSGTexture> TextureCache::Texture(const QImage &picture, const QRect &part)
{
    const std::size_t hash = HashOf(picture, part);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SamePixels(picture, part, it->second->pixels)) {
            // Splicing relinks the node without copying it, so the iterators held in byHash_ stay
            // valid.
            entries_.splice(entries_.begin(), entries_, it->second);
            return it->second->texture;
        }
    QImage pixels = TexturePixels(picture, part);
    QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
    if (pixels.hasAlphaChannel())
        options |= QQuickWindow::TextureHasAlphaChannel;
    std::shared_ptr<QSGTexture> texture(window_.createTextureFromImage(pixels, options));
    // Counted before the image is moved into its entry on the next line.
    pixels_ += Pixels(pixels);
    entries_.push_front({hash, std::move(pixels), texture});
    byHash_.emplace(hash, entries_.begin());
    // The local pointer is a second reference to the new texture, so Trim cannot drop it even when
    // it alone exceeds the limit.
    Trim();
    return texture;
}

// The least recently used textures that no display shows go first.
void TextureCache::Trim()
{
    // Walks from the least recently used end. The total includes shown textures, so it may stay
    // above the limit when the rest are all in use. With 64 by 64 parts, 64 fill the 262144
    // pixels; a 65th makes 266240, and dropping one unshown entry ends the loop.
    auto it = entries_.end();
    while (pixels_ > kMaxPixels && it != entries_.begin()) {
        --it;
        if (it->texture.use_count() > 1)
            continue;
        const auto [first, last] = byHash_.equal_range(it->hash);
        // Other entries may have the same hash, so the index row is found by its iterator, and
        // removed before the list node it points to.
        for (auto index = first; index != last; ++index)
            if (index->second == it) {
                byHash_.erase(index);
                break;
            }
        pixels_ -= Pixels(it->pixels);
        // Gives the entry after the erased one, so the next step back lands on the one before it.
        it = entries_.erase(it);
    }
}

} // namespace DUvada::Quick
