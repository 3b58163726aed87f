#pragma once
// Writing pixels straight into the frame's scan lines instead of QPainter
// fills through a clip: part of what keeps a new second of the timer display
// cheap (BM_TimerDisplayNewSecond against BM_QLCDNumberNewSecond).
//
// The frame's pixels as the painting writes them: the spans of a region,
// spans filled with a colour or read from a material laid over the frame,
// and the parity of overlapping shapes. Painting a region's spans this way
// gives the pixels of a fill or draw clipped to that region.

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <utility>
#include <vector>

namespace DUvada {

// A run of pixels [left, right) on the line y.
struct Span {
    int y;
    int left;
    int right;
};
using Spans = std::vector<Span>;

// A region built row by row, rows with the same runs joined into bands as
// Qt keeps them.
class RegionBands
{
public:
    // The runs [left, right) of row y, from the left; rows come from the top,
    // and rows left out are empty. Takes the runs' storage.
    void AddRow(int y, std::vector<std::pair<int, int>> &runs);
    // Room for this many rectangles, as many as the rows hold runs at most:
    // the list then grows without copies, which for a large region touch
    // more memory than the region itself.
    void Reserve(std::size_t rects);
    QRegion Region();

private:
    void CloseBand(int bottom);

    std::vector<QRect> rects_;
    std::vector<std::pair<int, int>> band_;
    int bandTop_ = 0;
    int nextRow_ = 0;
};

// A material laid over a whole frame, stretched to it without smoothing or
// tiled from its top-left corner, read only where a span needs it: no image
// of the frame's size is made, only a table of the material's column for
// each frame column and of its row for each frame row. Any alpha is ignored.
class MaterialSampler
{
public:
    // Throws std::bad_alloc when no memory is left for the tables or for a
    // readable copy of a material in an unusual format.
    MaterialSampler(const QImage &material, bool stretch, const QSize &frameSize);

    // The pixels [left, right) of frame line y, all inside the frame.
    void Read(int y, int left, int right, QRgb *out) const;

private:
    QImage image_; // Format_RGB888, or one of 32 bits per pixel
    bool rgb888_ = false;
    std::vector<int> columns_;
    std::vector<int> rows_;
};

// The material pixel each of `to` frame pixels shows when `from` material
// pixels are stretched over them: the rule of QPainter's unsmoothed drawing,
// so that both give the same picture.
std::vector<int> StretchMap(int from, int to);

// Where a shape's pixels come from: a solid colour, or a material.
struct PixelSource {
    QRgb color = 0;
    const MaterialSampler *material = nullptr;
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
    // Flips the pixels of row y whose bits are set in `bits`, one bit a
    // pixel from the left, the lowest bit of each 64-bit word first, no bit
    // set at or beyond the width.
    void ToggleRow(int y, const std::uint64_t *bits);
    // Covers the spans' pixels, whatever they were: a union, not a parity.
    void Cover(const Spans &spans);
    // Covers the pixels that another mask of the same size covers.
    void Cover(const ParityMask &other);
    void Paint(FramePixels &frame, const PixelSource &source) const;
    // The covered pixels as a region, rows with the same runs joined into bands.
    QRegion Region() const;
    // How many runs of covered pixels the rows hold.
    std::size_t Runs() const;

private:
    using Word = std::uint64_t;

    // Cuts the span to the mask; false when nothing is left. The rows it
    // touches widen the rows that hold covered pixels.
    bool Taken(Span &span);
    Word *Row(int y) { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }
    const Word *Row(int y) const { return words_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }

    int width_ = 0;
    int height_ = 0;
    std::size_t wordsPerRow_ = 0;
    int firstRow_ = 0;
    int lastRow_ = -1;
    std::vector<Word> words_;
};

} // namespace DUvada
