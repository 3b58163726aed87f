#include "imagememory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace DUvada {
namespace {

#if defined(__linux__)
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this, the image is left to the usual allocator: a large page or two
// saves little, and rounding up to a whole one would waste memory. From
// here, the rounding wastes at most a third; a frame of 1427 x 1369 (7.8 MB)
// costs 1900 faults otherwise.
constexpr std::size_t kLeastLargeImage = 3 * kLargePage;

void FreeLargeImage(void *memory)
{
    std::free(memory);
}
#endif

} // namespace

QImage NewLargeImage(const QSize &size, QImage::Format format)
{
#if defined(__linux__)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Scan lines of 32-bit words, as QImage lays them out itself.
    const std::int64_t bytesPerLine = (std::int64_t{size.width()} * depth + 31) / 32 * 4;
    const std::int64_t bytes = bytesPerLine * size.height();
    if (size.isEmpty() || depth == 0 || bytes < std::int64_t{kLeastLargeImage})
        return QImage(size, format);
    const std::size_t rounded = (static_cast<std::size_t>(bytes) + kLargePage - 1) / kLargePage * kLargePage;
    void *memory = std::aligned_alloc(kLargePage, rounded);
    if (memory == nullptr)
        return QImage();
    madvise(memory, rounded, MADV_HUGEPAGE); // a hint: without it the pages are small
    QImage image(static_cast<uchar *>(memory), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine),
                 format, FreeLargeImage, memory);
    if (image.isNull())
        std::free(memory);
    return image;
#else
    return QImage(size, format);
#endif
}

} // namespace DUvada
