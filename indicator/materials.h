#pragma once
// Materials: textures drawn in place of flat colours, their shaded copies,
// and the lighter and darker shades of a plain bevel colour.

#include "indicatortypes.h"
#include "tcolor.h"

#include <QImage>

class QPainter;

namespace Indicator {

// A material is present when its width is not 0.
bool MaterialPresent(const QImage &material);

Platform::TColor LighterColor(Platform::TColor color);
Platform::TColor DarkerColor(Platform::TColor color);

// Saturating shading of every colour byte of a 24-bit image (QImage::Format_RGB888).
void DarkenBitmap(QImage &bitmap, std::int32_t amount);
void LightenBitmap(QImage &bitmap, std::int32_t amount);

struct ShadedMaterials {
    QImage dark;   // 64 darker: the dark bevel quads
    QImage light;  // 64 lighter: the light bevel quads
    QImage shadow; // by the shadow mode: the unlit segments
};
ShadedMaterials PrepareMaterials(const QImage &backMaterial, TIAMaterialShadowMode mode);

// Draws the material over the whole frame, stretched or tiled, through the
// painter's current clip.
void FillWithMaterial(QPainter &frameCanvas, const QImage &material, TIAMaterialMode mode,
                      const QSize &frameSize);

} // namespace Indicator
