// Span and bit-row work for the painting's direct pixel writes; why they
// replace QPainter fills, with the benchmark, is in framepixels.h.
#include "framepixels.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cmath>
#include <new>

namespace DUvada {
namespace {

using Word = std::uint64_t;
// Has to stay the width of Word: x / kWordBits picks a pixel's word, x % kWordBits its bit, lowest
// bit leftmost.
constexpr int kWordBits = 64;

// Flips the bits [left, right) of a row; not 0 when one of them was set.
Word ToggleBits(Word *row, int left, int right)
{
    Word overlap = 0;
    for (int x = left; x < right;) {
        const int bit = x % kWordBits;
        const int count = std::min(right - x, kWordBits - bit);
        // A whole word is a case of its own because shifting a 64-bit value by 64 is undefined.
        // Bits [60, 70) take two turns: 4 ones shifted up by 60 in the first word, then 6 ones
        // from bit 0 in the second.
        const Word ones = (count == kWordBits ? ~Word{0} : (Word{1} << count) - 1) << bit;
        // Read before the flip below, which would clear the very bits that tell of an overlap.
        overlap |= row[x / kWordBits] & ones;
        row[x / kWordBits] ^= ones;
        x += count;
    }
    return overlap;
}

// Sets the bits [left, right) of a row.
void SetBits(Word *row, int left, int right)
{
    for (int x = left; x < right;) {
        const int bit = x % kWordBits;
        const int count = std::min(right - x, kWordBits - bit);
        row[x / kWordBits] |= (count == kWordBits ? ~Word{0} : (Word{1} << count) - 1) << bit;
        x += count;
    }
}

// The first x in [from, limit) whose bit is `set`, or limit.
int NextBit(const Word *row, int from, int limit, bool set)
{
    for (int x = from; x < limit;) {
        const int bit = x % kWordBits;
        // A search for a clear bit runs as a search for a set one in the inverted word.
        const Word word = set ? row[x / kWordBits] : ~row[x / kWordBits];
        // The shift drops the pixels before x and brings in zeros from above, so a hit lies within
        // this word. It may still lie past `limit`, as the inverted padding bits after the last
        // pixel are set; hence the min.
        if (const Word rest = word >> bit; rest != 0)
            return std::min(limit, x + static_cast<int>(qCountTrailingZeroBits(rest)));
        x += kWordBits - bit;
    }
    return limit;
}

} // namespace

std::vector<int> StretchMap(int from, int to)
{
    // A `to` of zero or less gives an empty table; a `from` of zero or less gives one full of
    // zeros.
    std::vector<int> map(static_cast<std::size_t>(std::max(to, 0)));
    if (from <= 0 || to <= 0)
        return map;
    // 16.16 fixed point: a truncated step, the first sample just below the
    // centre of the first pixel. Worked in 64 bits, so no size overflows.
    const double scale = double(from) / double(to);
    const auto step = static_cast<std::int64_t>(scale * 65536.0);
    // The 1 taken off decides ties downwards: 2 pixels shown on 1 have the centre at exactly
    // 65536, and 65535 >> 16 picks pixel 0, not 1. For 3 on 2, the step is 98304 and the first
    // sample 49151, which gives pixels 0 and 2.
    const std::int64_t first = static_cast<std::int64_t>(std::ceil(0.5 * scale * 65536.0)) - 1;
    for (int i = 0; i < to; ++i)
        map[static_cast<std::size_t>(i)] =
            static_cast<int>(std::min<std::int64_t>(from - 1, (first + i * step) >> 16));
    return map;
}

namespace {

std::vector<int> TileMap(int from, int to)
{
    std::vector<int> map(static_cast<std::size_t>(std::max(to, 0)));
    // Three material pixels over seven give 0 1 2 0 1 2 0. An empty material gives zeros instead
    // of a division by zero.
    for (int i = 0; i < to; ++i)
        map[static_cast<std::size_t>(i)] = from > 0 ? i % from : 0;
    return map;
}

// The layouts that Read decodes itself: three bytes in the order red, green, blue, or one QRgb a
// pixel. Premultiplied formats are left out, since their colours are already scaled by alpha and
// ignoring the alpha would darken them.
bool ReadableAsIs(QImage::Format format)
{
    return format == QImage::Format_RGB888 || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32;
}

} // namespace

// The members are initialised in the order of their declaration, and image_ must stay first: the
// format flag and both tables are taken from the converted image, not from `material`.
MaterialSampler::MaterialSampler(const QImage &material, bool stretch, const QSize &frameSize)
    : image_(ReadableAsIs(material.format()) ? material : material.convertToFormat(QImage::Format_RGB32)),
      rgb888_(image_.format() == QImage::Format_RGB888),
      columns_(stretch ? StretchMap(image_.width(), frameSize.width())
                       : TileMap(image_.width(), frameSize.width())),
      rows_(stretch ? StretchMap(image_.height(), frameSize.height())
                    : TileMap(image_.height(), frameSize.height()))
{
    // A null copy of a material that was not null means that the conversion failed. A material
    // null from the start is accepted, and Read gives black for it.
    if (image_.isNull() && !material.isNull())
        throw std::bad_alloc();
}

// Neither y nor the columns are checked against the tables, so the frame painted must be no larger
// than the frameSize given to the constructor. FramePixels cuts its spans to its own frame before
// calling.
void MaterialSampler::Read(int y, int left, int right, QRgb *out) const
{
    if (image_.isNull()) {
        std::fill(out, out + (right - left), qRgb(0, 0, 0));
        return;
    }
    const uchar *line = image_.constScanLine(rows_[static_cast<std::size_t>(y)]);
    const int *column = columns_.data();
    if (rgb888_) {
        for (int x = left; x < right; ++x) {
            const uchar *p = line + 3 * column[x];
            *out++ = qRgb(p[0], p[1], p[2]);
        }
        return;
    }
    const auto *pixels = reinterpret_cast<const QRgb *>(line);
    // The alpha byte is forced to opaque, as Format_RGB32 leaves it unspecified and Format_ARGB32
    // may hold any value.
    for (int x = left; x < right; ++x)
        *out++ = pixels[column[x]] | 0xFF000000u;
}

// bits() detaches a shared image first, so the writes reach this frame alone. The pointer is kept:
// the frame must outlive this object and must not be reassigned or detached meanwhile.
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

// On a frame 100 wide, [-5, 120) becomes [0, 100), while [100, 120) ends up empty and is refused.
// FillInside relies on this, having no checks of its own.
bool FramePixels::Clip(Span &span) const
{
    span.left = std::max(span.left, 0);
    span.right = std::min(span.right, width_);
    return span.y >= 0 && span.y < height_ && span.left < span.right;
}

void FramePixels::FillInside(const Span &span, const PixelSource &source)
{
    QRgb *line = reinterpret_cast<QRgb *>(bits_ + span.y * stride_);
    if (source.material) {
        source.material->Read(span.y, span.left, span.right, line + span.left);
    } else {
        std::fill(line + span.left, line + span.right, source.color);
    }
}

void ParityMask::Reset(int width, int height)
{
    width_ = width;
    height_ = height;
    // Rounded up, so that each row starts on a word of its own: 64 pixels take one word, 65 take
    // two.
    wordsPerRow_ = (static_cast<std::size_t>(width) + kWordBits - 1) / kWordBits;
    // An empty range, first after last: loops over the rows do nothing, and the first min and max
    // in Taken set both ends.
    firstRow_ = height;
    lastRow_ = -1;
    words_.assign(wordsPerRow_ * static_cast<std::size_t>(height), 0);
}

bool ParityMask::Taken(Span &span)
{
    span.left = std::max(span.left, 0);
    span.right = std::min(span.right, width_);
    if (span.y < 0 || span.y >= height_ || span.left >= span.right)
        return false;
    // Paint, Region, Runs and Cover visit only the rows from firstRow_ to lastRow_, so a row
    // written without widening the range would be lost. The range never shrinks; rows flipped back
    // to empty merely yield no runs.
    firstRow_ = std::min(firstRow_, span.y);
    lastRow_ = std::max(lastRow_, span.y);
    return true;
}

// Spans that overlap within the same list count as overlap too, since each is flipped in turn.
bool ParityMask::Toggle(const Spans &spans)
{
    Word overlap = 0;
    for (Span span : spans)
        if (Taken(span))
            overlap |= ToggleBits(Row(span.y), span.left, span.right);
    return overlap != 0;
}

// Reads wordsPerRow_ words from `bits` and does not mask the last one. A stray bit past the width
// would be counted by Runs, which works on whole words.
void ParityMask::ToggleRow(int y, const std::uint64_t *bits)
{
    Q_ASSERT(y >= 0 && y < height_);
    Word *row = Row(y);
    Word any = 0;
    for (std::size_t i = 0; i < wordsPerRow_; ++i) {
        any |= bits[i];
        row[i] ^= bits[i];
    }
    if (any != 0) {
        firstRow_ = std::min(firstRow_, y);
        lastRow_ = std::max(lastRow_, y);
    }
}

void ParityMask::Cover(const Spans &spans)
{
    for (Span span : spans)
        if (Taken(span))
            SetBits(Row(span.y), span.left, span.right);
}

void ParityMask::Cover(const ParityMask &other)
{
    // Equal widths mean equal words per row, which lets the rows be joined word by word.
    Q_ASSERT(other.width_ == width_ && other.height_ == height_);
    for (int y = other.firstRow_; y <= other.lastRow_; ++y) {
        const Word *from = other.Row(y);
        Word *to = Row(y);
        for (std::size_t i = 0; i < wordsPerRow_; ++i)
            to[i] |= from[i];
    }
    if (other.firstRow_ <= other.lastRow_) {
        firstRow_ = std::min(firstRow_, other.firstRow_);
        lastRow_ = std::max(lastRow_, other.lastRow_);
    }
}

void ParityMask::Paint(FramePixels &frame, const PixelSource &source) const
{
    for (int y = firstRow_; y <= lastRow_; ++y) {
        const Word *row = Row(y);
        // Alternates between the next set and the next clear bit; a row without covered pixels
        // gives width_ at once.
        for (int x = NextBit(row, 0, width_, true); x < width_;) {
            const int end = NextBit(row, x, width_, false);
            frame.Fill(Span{y, x, end}, source);
            x = NextBit(row, end, width_, true);
        }
    }
}

} // namespace DUvada

namespace DUvada {

std::size_t ParityMask::Runs() const
{
    std::size_t runs = 0;
    for (int y = firstRow_; y <= lastRow_; ++y) {
        const Word *row = Row(y);
        Word carry = 0; // the last bit of the word before
        for (std::size_t i = 0; i < wordsPerRow_; ++i) {
            // Keeps only the set bits whose left neighbour is clear, one for each run. For 110110
            // in binary, bits 1 and 4 remain: two runs. The carry stops a run that crosses from
            // bit 63 into the next word from being counted twice.
            const Word starts = row[i] & ~(row[i] << 1 | carry);
            runs += static_cast<std::size_t>(qPopulationCount(starts));
            carry = row[i] >> (kWordBits - 1);
        }
    }
    return runs;
}

QRegion ParityMask::Region() const
{
    RegionBands bands;
    // An upper bound: rows joined into a band share their rectangles.
    bands.Reserve(Runs());
    std::vector<std::pair<int, int>> runs;
    for (int y = firstRow_; y <= lastRow_; ++y) {
        // Needed each time, as AddRow may swap the previous band's runs into this vector.
        runs.clear();
        const Word *row = Row(y);
        for (int x = NextBit(row, 0, width_, true); x < width_;) {
            const int end = NextBit(row, x, width_, false);
            runs.emplace_back(x, end);
            x = NextBit(row, end, width_, true);
        }
        bands.AddRow(y, runs);
    }
    return bands.Region();
}

void RegionBands::AddRow(int y, std::vector<std::pair<int, int>> &runs)
{
    // After equal rows 3 and 4, row 7 closes the band at 5. Clearing it makes row 7 open a new
    // band even when its runs are the same; otherwise the band would stretch over the gap.
    if (y != nextRow_ && !band_.empty()) { // the rows in between are empty
        CloseBand(nextRow_);
        band_.clear();
    }
    if (runs != band_) {
        CloseBand(y);
        band_.swap(runs);
        bandTop_ = y;
    }
    nextRow_ = y + 1;
}

void RegionBands::Reserve(std::size_t rects)
{
    rects_.reserve(rects);
}

QRegion RegionBands::Region()
{
    CloseBand(nextRow_);
    // Keeps a second call from adding the last band again.
    band_.clear();
    QRegion region;
    // setRects needs rectangles sorted by band and, within one, from the left, without overlap;
    // the order of rows and runs asked for by AddRow provides that.
    region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    return region;
}

// `bottom` is exclusive, and an empty band adds nothing.
void RegionBands::CloseBand(int bottom)
{
    for (const auto &[left, right] : band_)
        rects_.emplace_back(left, bandTop_, right - left, bottom - bandTop_);
}

} // namespace DUvada
