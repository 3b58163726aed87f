#pragma once
// Materials: textures drawn in place of flat colours, their shaded copies,
// and the lighter and darker shades of a plain bevel colour.

#include "geometrytypes.h"
#include "indicatortypes.h"

#include <QImage>

#include <vector>

class QPainter;

namespace DUvada {

// A material is present when it has pixels: its width (and so its height) is not 0.
bool MaterialPresent(const QImage &material);

DUvada::TColor LighterColor(DUvada::TColor color);
DUvada::TColor DarkerColor(DUvada::TColor color);

// Saturating shading of every colour byte of a 24-bit image (QImage::Format_RGB888);
// an image of another format is converted to that one first. Any amount is
// taken: the result is clamped to 0..255, so darkening by -n lightens by n.
void DarkenBitmap(QImage &bitmap, std::int32_t amount);
void LightenBitmap(QImage &bitmap, std::int32_t amount);

struct ShadedMaterials {
    QImage dark;   // 64 darker: the dark bevel quads
    QImage light;  // 64 lighter: the light bevel quads
    QImage shadow; // by the shadow mode: the unlit segments
};
ShadedMaterials PrepareMaterials(const QImage &backMaterial, TIAMaterialShadowMode mode);

// Top-left corners of the tiles that cover a frame, columns outer and rows
// inner; empty for a material without area.
std::vector<QPoint> TileOrigins(const QSize &materialSize, const QSize &frameSize);

// Draws the material over the whole frame, stretched (without smoothing) or
// tiled, through the painter's current clip, as the frame painting lays it.
// Any alpha of the material is ignored.
void FillWithMaterial(QPainter &frameCanvas, const QImage &material, TIAMaterialMode mode,
                      const QSize &frameSize);

} // namespace DUvada
