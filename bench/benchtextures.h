#pragma once
// A material for the benchmarks: a smooth pattern of the given size, shifted
// by the seed, in a format the display reads as it is.

#include <QImage>

namespace Bench {

inline QImage Texture(int width, int height, int seed = 0)
{
    QImage texture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 11 + seed) % 256, ((x + y) * 5) % 256));
    return texture;
}

} // namespace Bench
