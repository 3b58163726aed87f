/*
 * Breaks regions into horizontal runs of pixels, writes such runs straight into an image's memory,
 * and keeps a bit mask that flips with each shape laid over a pixel. Every write goes through Clip
 * first, so spans may reach outside the frame. A ParityMask is Reset to the frame's size, Toggled
 * with the spans of each shape, and then Painted through FramePixels in one source.
 */
#include "framepixels.h"

#include <QtAlgorithms>

#include <algorithm>

namespace Indicator {
namespace {

using Word = std::uint64_t;
constexpr int kWordBits = 64;

// Flips the bits [left, right) of a row; not 0 when one of them was set.
Word ToggleBits(Word *row, int left, int right)
{
    Word overlap = 0;
    for (int x = left; x < right;) {
        const int bit = x % kWordBits;
        const int count = std::min(right - x, kWordBits - bit);
        // A shift by 64 is undefined, so a full word gets its own case. For [60, 70) the first
        // pass sets the top 4 bits of word 0, the second the low 6 of word 1.
        const Word ones = (count == kWordBits ? ~Word{0} : (Word{1} << count) - 1) << bit;
        overlap |= row[x / kWordBits] & ones;
        row[x / kWordBits] ^= ones;
        x += count;
    }
    return overlap;
}

// The first x in [from, limit) whose bit is `set`, or limit.
int NextBit(const Word *row, int from, int limit, bool set)
{
    for (int x = from; x < limit;) {
        const int bit = x % kWordBits;
        const Word word = set ? row[x / kWordBits] : ~row[x / kWordBits];
        // The shift fills with zeros from above, also after the inversion, so a hit never lies
        // beyond this word.
        if (const Word rest = word >> bit; rest != 0)
            return std::min(limit, x + static_cast<int>(qCountTrailingZeroBits(rest)));
        x += kWordBits - bit;
    }
    return limit;
}

} // namespace

Spans SpansOf(const QRegion &region)
{
    Spans spans;
    // QRect::bottom() is the last line inside, hence the <=, while a span's right end is
    // exclusive: left 2 and width 3 give [2, 5).
    for (const QRect &rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            spans.push_back({y, rect.left(), rect.left() + rect.width()});
    return spans;
}

// bits() detaches the image from its copies; the raw pointer holds only while the frame keeps this
// pixel buffer.
FramePixels::FramePixels(QImage &frame)
    : bits_(frame.bits()), stride_(frame.bytesPerLine()), width_(frame.width()), height_(frame.height())
{
}

void FramePixels::Fill(const Spans &spans, const PixelSource &source)
{
    for (Span span : spans)
        if (Clip(span))
            FillInside(span, source);
}

void FramePixels::Fill(Span span, const PixelSource &source)
{
    if (Clip(span))
        FillInside(span, source);
}

bool FramePixels::Clip(Span &span) const
{
    span.left = std::max(span.left, 0);
    span.right = std::min(span.right, width_);
    return span.y >= 0 && span.y < height_ && span.left < span.right;
}

void FramePixels::FillInside(const Span &span, const PixelSource &source)
{
    QRgb *line = reinterpret_cast<QRgb *>(bits_ + span.y * stride_);
    // The layer is read at the frame's own coordinates, so it must reach at least as far as the
    // span.
    if (source.layer) {
        const auto *from = reinterpret_cast<const QRgb *>(source.layer->constScanLine(span.y));
        std::copy(from + span.left, from + span.right, line + span.left);
    } else {
        std::fill(line + span.left, line + span.right, source.color);
    }
}

void ParityMask::Reset(int width, int height)
{
    width_ = width;
    height_ = height;
    wordsPerRow_ = (static_cast<std::size_t>(width) + kWordBits - 1) / kWordBits;
    // An inverted row range marks the mask as empty: Paint then loops over nothing, and the first
    // Toggle sets both ends.
    firstRow_ = height;
    lastRow_ = -1;
    words_.assign(wordsPerRow_ * static_cast<std::size_t>(height), 0);
}

bool ParityMask::Toggle(const Spans &spans)
{
    Word overlap = 0;
    for (Span span : spans) {
        span.left = std::max(span.left, 0);
        span.right = std::min(span.right, width_);
        if (span.y < 0 || span.y >= height_ || span.left >= span.right)
            continue;
        firstRow_ = std::min(firstRow_, span.y);
        lastRow_ = std::max(lastRow_, span.y);
        overlap |= ToggleBits(Row(span.y), span.left, span.right);
    }
    return overlap != 0;
}

void ParityMask::Paint(FramePixels &frame, const PixelSource &source) const
{
    for (int y = firstRow_; y <= lastRow_; ++y) {
        const Word *row = Row(y);
        for (int x = NextBit(row, 0, width_, true); x < width_;) {
            const int end = NextBit(row, x, width_, false);
            frame.Fill(Span{y, x, end}, source);
            x = NextBit(row, end, width_, true);
        }
    }
}

} // namespace Indicator
