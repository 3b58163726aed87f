#pragma once
// The frame's pixels as the painting writes them: the spans of a region,
// spans filled with a colour or copied from a laid-out material, and the
// parity of overlapping shapes. Painting a region's spans this way gives the
// pixels of a fill or draw clipped to that region.

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace Indicator {

// A run of pixels [left, right) on the line y.
struct Span {
    int y;
    int left;
    int right;
};
using Spans = std::vector<Span>;

// One span per line of each of the region's rectangles.
Spans SpansOf(const QRegion &region);

// Where a shape's pixels come from: a solid colour, or a material laid over
// the whole frame (an image of the frame's size in QImage::Format_RGB32).
struct PixelSource {
    QRgb color = 0;
    const QImage *layer = nullptr;
};

// The scan lines of a 32-bit frame, taken once.
class FramePixels
{
public:
    explicit FramePixels(QImage &frame);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints the spans, cut to the frame.
    void Fill(const Spans &spans, const PixelSource &source);
    void Fill(Span span, const PixelSource &source);

private:
    bool Clip(Span &span) const;
    void FillInside(const Span &span, const PixelSource &source);

    uchar *bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// The pixels covered by an odd number of shapes: the alternate rule across
// the polygons of a poly-polygon list, without combining regions. One bit
// per pixel.
class ParityMask
{
public:
    void Reset(int width, int height);
    // Flips the spans' pixels; true when some of them were already covered.
    bool Toggle(const Spans &spans);
    void Paint(FramePixels &frame, const PixelSource &source) const;

private:
    using Word = std::uint64_t;

    Word *Row(int y) { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }
    const Word *Row(int y) const { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }

    int width_ = 0;
    int height_ = 0;
    std::size_t wordsPerRow_ = 0;
    int firstRow_ = 0;
    int lastRow_ = -1;
    std::vector<Word> words_;
};

} // namespace Indicator
