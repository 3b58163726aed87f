#pragma once
// Textures of small parts of the displays' pictures, shared by the displays
// of a window and found by their pixels: a cell that shows what it, or a
// cell of another display in the same look, showed before (a counter's
// digits come round again) takes the texture made for those pixels then.
// A new number then mostly switches textures instead of making and
// uploading one.
//
// One cache a window, used on its render thread; it holds at most
// kMaxPixels pixels of textures that no display shows, the least recently
// used going first, and goes with the window's scene graph.

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

class QQuickWindow;
class QSGTexture;

namespace DUvada::Quick {

class TextureCache
{
public:
    // Pixels of kept textures beyond those shown: 1 MiB of RGBA.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 18;

    // The window's cache, made at the first call.
    static std::shared_ptr<TextureCache> Of(QQuickWindow &window);

    explicit TextureCache(QQuickWindow &window) : window_(window) {}
    TextureCache(const TextureCache &) = delete;
    TextureCache &operator=(const TextureCache &) = delete;

    // A texture showing the part of the picture (in its pixels).
    std::shared_ptr<QSGTexture> Texture(const QImage &picture, const QRect &part);

    // Kept textures and their pixels, shown or not.
    std::size_t size() const { return entries_.size(); }
    std::int64_t pixels() const { return pixels_; }

private:
    struct Entry {
        std::size_t hash;
        QImage pixels; // the part's own copy, compared pixel for pixel
        std::shared_ptr<QSGTexture> texture;
    };
    using Entries = std::list<Entry>; // the most recently used first

    void Trim();

    QQuickWindow &window_;
    Entries entries_;
    std::unordered_multimap<std::size_t, Entries::iterator> byHash_;
    std::int64_t pixels_ = 0;
};

} // namespace DUvada::Quick
