#pragma once
// The display's state and its finished picture, without a window: the
// properties' values, the colour schemes, the shaded materials, the rebuild
// of the frame, the fast path of a new text, the lit and unlit lists, the
// frame and its clip region, and the size rules. The widget and the Qt Quick
// item each own one and add what their kind of window needs (signals,
// resizing, the window region, painting on the screen).
//
// The owner marks the frame stale (Invalidate) when it changes a field; the
// frame is rebuilt at the size its owner gives (Host::FrameSize) when it is
// next read.

#include "duvadainternal.h"
#include "indicatordefaults.h"
#include "indicatorlimits.h"
#include "indicatorproperties.h"
#include "layout.h"
#include "materials.h"
#include "paintcache.h"
#include "painting.h"
#include "indicatortypes.h"

#include <QByteArray>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <functional>
#include <optional>

namespace DUvada {

// Stores a guarded value; true when it changed.
template <typename T> bool Store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Everything a frame is built from but the text. A new text on a frame of the
// same key repaints only the cells that changed (IndicatorFrame::TextChanged).
struct FrameKey {
    IndicatorFields fields; // the text left empty
    bool hovered = false;
    QSize size;             // the owner's, in logical pixels
    double ratio = 1;       // the device pixel ratio the frame is built at
    qint64 paletteKey = 0;  // with a system colour among the colours, the palette's cache key
};

class DUVADA_INTERNAL_EXPORT IndicatorFrame
{
public:
    using TColor = DUvada::TColor;

    // What the frame asks of its owner.
    class Host
    {
    public:
        // The size in (logical) pixels that the frame is laid out for.
        virtual QSize FrameSize() const = 0;
        // The device pixel ratio the frame is built at: its layout and
        // painting run for FrameSize times the ratio, in device pixels.
        virtual double FrameRatio() const { return 1; }
        // The palette that system colours are resolved against.
        virtual QPalette FramePalette() const;

    protected:
        ~Host() = default;
    };

    explicit IndicatorFrame(const Host &host) : host_(host) {}
    IndicatorFrame(const IndicatorFrame &) = delete;
    IndicatorFrame &operator=(const IndicatorFrame &) = delete;

    // Written by the owner, which then calls Invalidate (and PrepareMaterials
    // after a new back material or shadow mode).
    IndicatorFields fields;
    // The pointer is over the display; read by the layout and the look.
    bool hovered = false;

    // Read-only view of the frame. Reading the frame or its lists first
    // rebuilds a stale frame.
    bool isFrameStale() const { return frameStale_; }
    const PolygonList &litList() const { return RefreshedLists().lit; }
    const PolygonList &unlitList() const { return RefreshedLists().unlit; }
    const QImage &frameBitmap() const { return EnsureFrame().frameBitmap_; }
    // The device pixel ratio the frame was built at (the frame's own
    // devicePixelRatio). Above 1 the lists, bevel points and clip region are
    // in device pixels too.
    double frameRatio() const { return EnsureFrame().frameRatio_; }
    // The frame and its clip region after a single check for a rebuild, for a
    // paint: each of the accessors above checks (and asks the owner its ratio).
    struct Picture {
        const QImage &bitmap;
        const std::optional<QRegion> &clip;
    };
    Picture picture() const
    {
        EnsureFrame();
        return {frameBitmap_, clipRegion_};
    }
    // The ratio of the frame as it is, stale or not: rebuilds nothing.
    double builtRatio() const { return frameRatio_; }
    // nullopt: no clipping (tmNone).
    const std::optional<QRegion> &clipRegion() const { return EnsureFrame().clipRegion_; }
    // The 16 points of each bevel ring after the turn and shift, whatever the bevel kinds.
    const Tpoints &outerBevelPoints() const { return EnsureFrame().outerBevelPoints_; }
    const Tpoints &innerBevelPoints() const { return EnsureFrame().innerBevelPoints_; }
    const ShadedMaterials &shadedMaterials() const { return shaded_; }
    // How many frames have been rebuilt or repainted for a new text, a stale
    // one included: a picture with another count may show other pixels.
    int rebuildCount() const { return EnsureFrame().rebuildCount_; }

    // Writes the scheme's five colours into the fields, calling `changed`
    // with each one that changed.
    void ApplyColorScheme(TIAColorScheme scheme, const std::function<void(PropertyId)> &changed);
    // The colour resolved against the owner's palette: a system colour
    // becomes the palette's, a plain one loses its top byte.
    QColor Resolved(TColor color) const;
    // The frame no longer shows the properties: rebuilt before it is next read.
    void Invalidate() { frameStale_ = true; }
    // Rebuilds a stale frame. The frame is only ever owned non-const by its
    // display, so the rebuild may change it from here.
    const IndicatorFrame &EnsureFrame() const;
    void PrepareMaterials();
    // What a frame would be built from now, but the text.
    FrameKey KeyOf() const;
    // Whether a frame built from the key is the picture of now but the text:
    // every property of the table but the text (pictures by their cache
    // keys), the hover, the owner's size, ratio and palette are as in the key.
    bool KeyHolds(const FrameKey &key) const;
    // The layout's input of a key, in logical pixels, without the text.
    static LayoutInput LayoutInputOf(const FrameKey &key);
    // The look of a key, its colours resolved against `palette`.
    static FrameLook LookOf(const FrameKey &key, const QPalette &palette);
    // The properties and the owner's size, in logical pixels, with the text.
    LayoutInput LayoutInputOf() const;
    FrameMaterials MaterialsOf() const;
    // A new text: repaints only the polygons whose lit state changed where
    // that gives the frame of a full rebuild, and returns the rectangle of the
    // pixels painted in logical pixels (maybe empty); else marks the frame
    // stale and returns nullopt. After a repaint, `cellBoxes` (if given)
    // holds the box of each repainted cell in the frame's own pixels: the
    // frame changed nowhere else.
    std::optional<QRect> TextChanged(std::vector<QRect> *cellBoxes = nullptr);

    // The size rules of the display, in pixels of the owner.
    // The indicator turned by its angle, at most kMaxSide a side.
    QSize RotatedSize() const;
    // At multiples of 90 degrees, where the indicator follows its owner's
    // size: a pixel for each cell inside the bevels and gap. At other angles
    // the turned size.
    QSize MinimumSize() const;
    // At multiples of 90 degrees the indicator follows the owner's size.
    bool FollowsOwnerSize() const;
    // Turned by a multiple of 180 degrees: the sides keep their places.
    bool HalfTurned() const;
    // Turned by an odd multiple of 90 degrees: the sides are exchanged.
    bool QuarterTurned() const;

private:
    void RebuildFrame();
    // False when no frame could be painted.
    bool PaintFrameStages(const QSize &frameSize, const FrameLook &look);
    std::optional<QRect> RepaintChangedCells(std::vector<QRect> *cellBoxes);

    const Host &host_;
    ShadedMaterials shaded_; // darkMaterial, lightMaterial, shadowMaterial
    bool frameStale_ = true;
    QImage frameBitmap_;
    double frameRatio_ = 1;
    std::optional<QRegion> clipRegion_;
    // The frame's lit and unlit polygons. A new text that repaints only the
    // changed cells leaves them to be split again when next read.
    struct Lists {
        PolygonList lit;   // litPoints, litCounts, litPolygonCount
        PolygonList unlit; // unlitPoints, unlitCounts, unlitPolygonCount
        bool stale = false;
    };
    mutable Lists lists_;
    const Lists &RefreshedLists() const;
    Tpoints outerBevelPoints_;
    Tpoints innerBevelPoints_;
    // What the last full rebuild laid out and painted with, kept for the next
    // text change while the frame is its picture (valid).
    struct KeptLayout {
        bool valid = false;
        FrameKey key;            // what it was built from
        LayoutInput geometry;    // the key's, without the text
        FrameLook look;          // the key's, its colours as they were painted
        CellPolygons polygons;
        std::optional<bool> apart; // whether no pixel lies in two polygons; found at the first text change
        std::vector<PolygonPixels> pixels;     // each polygon's, while apart
        std::vector<QRect> cellBoxes;          // the bounds of each cell's polygons, while apart
        std::vector<RepaintedPolygon> changed; // a text change's, kept for its memory
        std::vector<Cell> nextCells;           // a text change's cells, kept for their memory
    } kept_;
    int rebuildCount_ = 0;
    PaintCache paintCache_; // the pixels of this display's polygons, kept between rebuilds
};

} // namespace DUvada
