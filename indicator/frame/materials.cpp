// Materials are opaque: any alpha channel of a material is ignored, the way a
// plain bitmap copy ignores it. The shaded copies are computed once per change
// of the back material or of the shadow mode, never per frame.
#include "materials.h"

#include "colors.h"
#include "framepixels.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace DUvada {
namespace {

constexpr std::int32_t kBevelShade = 64;
constexpr std::int32_t kShadowShade = 32;
constexpr std::int32_t kColorShade = 32;

using ByteTable = std::array<uchar, 256>;

// The shaded value of every byte, clamped to 0..255. Worked in 64 bits so that
// no amount, however large, overflows.
ByteTable ShadeTable(std::int64_t amount)
{
    ByteTable table{};
    for (std::int64_t v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(v)] = static_cast<uchar>(std::clamp<std::int64_t>(v + amount, 0, 255));
    return table;
}

// Walks the colour bytes of each scan line (width × 3 of them); the padding at
// the end of a line is left alone.
void ShadeBitmap(QImage &bitmap, std::int64_t amount)
{
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_RGB888)
        bitmap.convertTo(QImage::Format_RGB888);
    const ByteTable table = ShadeTable(amount);
    const std::size_t lineBytes = static_cast<std::size_t>(bitmap.width()) * 3;
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar *line = bitmap.scanLine(y);
        for (std::size_t i = 0; i < lineBytes; ++i)
            line[i] = table[line[i]];
    }
}

DUvada::TColor ShadeColor(DUvada::TColor color, std::int32_t amount)
{
    const std::uint32_t rgb = DUvada::ColorToRGB(color).value();
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int32_t channel = static_cast<std::int32_t>((rgb >> shift) & 0xFFu);
        result |= static_cast<std::uint32_t>(std::clamp(channel + amount, 0, 255)) << shift;
    }
    return result;
}

} // namespace

bool MaterialPresent(const QImage &material)
{
    // A QImage has either both sides above 0 or none; a bitmap of some width
    // but no height, which tiling would divide by, therefore counts as absent.
    return material.width() > 0 && material.height() > 0;
}

DUvada::TColor LighterColor(DUvada::TColor color)
{
    return ShadeColor(color, kColorShade);
}

DUvada::TColor DarkerColor(DUvada::TColor color)
{
    return ShadeColor(color, -kColorShade);
}

void DarkenBitmap(QImage &bitmap, std::int32_t amount)
{
    ShadeBitmap(bitmap, -std::int64_t{amount});
}

void LightenBitmap(QImage &bitmap, std::int32_t amount)
{
    ShadeBitmap(bitmap, std::int64_t{amount});
}

ShadedMaterials PrepareMaterials(const QImage &backMaterial, TIAMaterialShadowMode mode)
{
    if (!MaterialPresent(backMaterial))
        return {};
    // Each copy detaches on its first write, so shading one leaves the others alone.
    const QImage base = backMaterial.convertToFormat(QImage::Format_RGB888);
    ShadedMaterials shaded{base, base, base};
    DarkenBitmap(shaded.dark, kBevelShade);
    LightenBitmap(shaded.light, kBevelShade);
    switch (mode) {
    case msmDark:
        DarkenBitmap(shaded.shadow, kShadowShade);
        break;
    case msmLight:
        LightenBitmap(shaded.shadow, kShadowShade);
        break;
    case msmNone:
        break;
    }
    return shaded;
}

std::vector<QPoint> TileOrigins(const QSize &materialSize, const QSize &frameSize)
{
    std::vector<QPoint> origins;
    const int mw = materialSize.width();
    const int mh = materialSize.height();
    if (mw <= 0 || mh <= 0 || frameSize.width() < 0 || frameSize.height() < 0)
        return origins;
    // The last column and row reach up to the frame's edge, one beyond it
    // when the frame is an exact multiple of the material.
    const int columns = frameSize.width() / mw + 1;
    const int rows = frameSize.height() / mh + 1;
    origins.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            origins.emplace_back(c * mw, r * mh);
    return origins;
}

void FillWithMaterial(QPainter &frameCanvas, const QImage &material, TIAMaterialMode mode,
                      const QSize &frameSize)
{
    if (!MaterialPresent(material) || frameSize.isEmpty())
        return;
    // A line at a time: never an image of the material at the frame's size.
    const MaterialSampler sampler(material, mode == mmStretch, frameSize);
    QImage line(frameSize.width(), 1, QImage::Format_RGB32);
    if (line.isNull())
        return;
    for (int y = 0; y < frameSize.height(); ++y) {
        sampler.Read(y, 0, frameSize.width(), reinterpret_cast<QRgb *>(line.bits()));
        frameCanvas.drawImage(QPoint(0, y), line);
    }
}

} // namespace DUvada
