#pragma once
// Painting one frame of the display: background, bevels, lit and unlit
// segments, and the clip region that transparency leaves visible.

#include "duvadainternal.h"
#include "indicatordefaults.h"
#include "framepixels.h"
#include "geometrytypes.h"
#include "materials.h"
#include "polygonscan.h"
#include "indicatortypes.h"

#include <QImage>
#include <QList>
#include <QPolygon>
#include <QRegion>

#include <optional>
#include <vector>

class QPainter;

namespace DUvada {

class PaintCache;

// Everything the painting reads besides the polygon lists.
struct FrameLook {
    DUvada::TColor BackColor = Defaults::BackColor;
    DUvada::TColor BevelColor = Defaults::BevelColor;
    DUvada::TColor NumberForeColor = Defaults::NumberForeColor;
    DUvada::TColor NumberForeColor1 = Defaults::NumberForeColor1;
    DUvada::TColor NumberBackColor = Defaults::NumberBackColor;
    TIABevelKind OuterBevel = Defaults::OuterBevel;
    TIABevelKind InnerBevel = Defaults::InnerBevel;
    std::int32_t IndicatorAngle = Defaults::IndicatorAngle;
    TIATransparentMode TransparentMode = Defaults::TransparentMode;
    TIAMouseAction MouseAction = Defaults::MouseAction;
    bool isHovered = false;
    TIAMaterialMode MaterialMode = Defaults::MaterialMode;
    TIAMaterialMode ForeMaterialMode = Defaults::ForeMaterialMode;
};


struct FrameMaterials {
    const QImage *back = nullptr;            // BackMaterial
    const ShadedMaterials *shaded = nullptr; // PrepareMaterials of back; read only when back is present
    const QImage *fore = nullptr;            // ForeMaterial
};

struct FrameShapes {
    const Tpoints *outerBevel = nullptr; // 16 points, turned and shifted
    const Tpoints *innerBevel = nullptr;
    const PolygonList *lit = nullptr;
    const PolygonList *unlit = nullptr;
};

// The light falls from the top left of the screen; which quads of a bevel face
// it depends on the angle, in four orientations of two 45-degree sectors each.
enum TBevelOrientation : std::uint8_t { boNear0, boNear90, boNear180, boNear270 };

// Any angle in tenths of a degree, negative or beyond a full turn.
TBevelOrientation BevelOrientation(std::int32_t angle);

// One polygon's points, such as the corners of the window region.
DUVADA_INTERNAL_EXPORT QPolygon ToQPolygon(const Tpoints &points);

// The painting stages of a rebuild: frame is reset to size and painted;
// clipRegion is nullopt for tmNone, else the union of the shown shapes within
// the frame. The polygons' pixels are kept in `cache` from one call to the
// next, as the following rebuild of the same display mostly reuses them.
// False when memory ran out: the frame is then null and a transparent clip
// empty, the cache's memory is given back, and the first of a run of such
// failures with that cache is logged.
bool PaintFrame(QImage &frame, const QSize &size, const FrameLook &look, const FrameMaterials &materials,
                const FrameShapes &shapes, std::optional<QRegion> &clipRegion, PaintCache &cache);

// A text change on the same geometry only moves polygons between the lit and
// the unlit list. Where the frame's polygons share no pixel, each can be
// painted again on its own, and the frame is the one a full paint would give
// (the clip too, unless lit polygons alone are shown: tmAll).

// Whether no pixel of the frame lies in two of the polygons, each of
// pointsPerPolygon points. False for a null frame or when memory ran out.
// When true, `pixels` holds each polygon's pixels, in order.
bool PolygonsApart(QImage &frame, const Tpoints &points, std::size_t pointsPerPolygon,
                   std::vector<PolygonPixels> &pixels, PaintCache &cache);

// A polygon to paint again with the fill of the list it now belongs to.
struct RepaintedPolygon {
    const PolygonPixels *pixels = nullptr;
    bool lit = false;
};

// Paints the polygons again into a frame that PaintFrame painted with the same
// look and materials. False when the frame is null or memory ran out: then
// paint it anew.
bool RepaintPolygons(QImage &frame, const FrameLook &look, const FrameMaterials &materials,
                     const std::vector<RepaintedPolygon> &polygons);

// The widget's paint: copies the frame with its top-left corner at (0, 0)
// through clipRegion (nullopt: the whole frame; an empty region: nothing),
// as far as it lies in the exposed rectangle (logical pixels). A frame with a
// device pixel ratio above 1 and its clip region are in device pixels: they
// are copied 1:1 onto the device's pixels, not scaled.
DUVADA_INTERNAL_EXPORT void DrawFrame(QPainter &canvas, const QImage &frame, const std::optional<QRegion> &clipRegion,
               const QRect &exposed);

// The rectangle that holds every pixel the rectangle covers when scaled by
// the factor: device pixels from logical ones, or the reverse with 1 / ratio.
DUVADA_INTERNAL_EXPORT QRect ScaledRect(const QRect &rect, double factor);

} // namespace DUvada
