#pragma once
// Painting one frame of the display: background, bevels, lit and unlit
// segments, and the clip region that transparency leaves visible.

#include "indicatortypes.h"
#include "materials.h"
#include "tcolor.h"

#include <QImage>
#include <QRegion>

#include <optional>

namespace Indicator {

// Everything the painting reads besides the polygon lists.
struct FrameLook {
    Platform::TColor BackColor = 0xDDDDDD;
    Platform::TColor BevelColor = 0xDDDDDD;
    Platform::TColor NumberForeColor = 0x363636;
    Platform::TColor NumberForeColor1 = 0x0000FF;
    Platform::TColor NumberBackColor = 0xD3D3D3;
    TIABevelKind OuterBevel = bkUP;
    TIABevelKind InnerBevel = bkDown;
    std::int32_t IndicatorAngle = 0;
    TIATransparentMode TransparentMode = tmNone;
    TIAMouseAction MouseAction = maNone;
    bool isHovered = false;
    TIAMaterialMode MaterialMode = mmStretch;
    TIAMaterialMode ForeMaterialMode = mmStretch;
};

struct FrameMaterials {
    const QImage *back = nullptr;   // BackMaterial
    const ShadedMaterials *shaded = nullptr;
    const QImage *fore = nullptr;   // ForeMaterial
};

struct FrameShapes {
    const Tpoints *outerBevel = nullptr; // 16 points, turned and shifted
    const Tpoints *innerBevel = nullptr;
    const PolygonList *lit = nullptr;
    const PolygonList *unlit = nullptr;
};

// The painting stages of a rebuild: frame is reset to size and painted;
// clipRegion is nullopt for tmNone, else the union of the shown shapes.
void PaintFrame(QImage &frame, const QSize &size, const FrameLook &look, const FrameMaterials &materials,
                const FrameShapes &shapes, std::optional<QRegion> &clipRegion);

} // namespace Indicator
