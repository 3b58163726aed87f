// The fast path of a new text: where a frame's polygons share no pixel, a
// new text on a frame of the same key (FrameKey) repaints only the segments
// whose lit state changed, and asks the owner to show only the boxes of the
// changed cells. tst_paintreference proves that this gives the frame of a full
// rebuild, frame by frame, over random property sequences.
#include "indicatorframe.h"

#include "glyphs.h"

#include <algorithm>

namespace DUvada {
namespace {

// A rectangle grown to hold another, as QRect's | does, but inline: on a new
// text Qt's own is a call into a library whose code is not in the cache.
void Unite(QRect &box, const QRect &more)
{
    if (more.isEmpty())
        return;
    if (box.isEmpty()) {
        box = more;
        return;
    }
    box.setCoords(std::min(box.left(), more.left()), std::min(box.top(), more.top()),
                  std::max(box.right(), more.right()), std::max(box.bottom(), more.bottom()));
}

// The bounds of each cell's polygons; `pixels` holds perCell polygons a cell.
std::vector<QRect> CellBoxes(const std::vector<PolygonPixels> &pixels, std::size_t perCell)
{
    std::vector<QRect> boxes;
    if (perCell == 0)
        return boxes;
    boxes.resize(pixels.size() / perCell);
    for (std::size_t i = 0; i < boxes.size() * perCell; ++i)
        Unite(boxes[i / perCell], pixels[i].bounds);
    return boxes;
}

} // namespace

std::optional<QRect> IndicatorFrame::TextChanged(std::vector<QRect> *cellBoxes)
{
    std::optional<QRect> painted;
    if (!frameStale_)
        painted = RepaintChangedCells(cellBoxes);
    if (!painted)
        Invalidate();
    return painted;
}

std::optional<QRect> IndicatorFrame::RepaintChangedCells(std::vector<QRect> *cellBoxes)
{
    if (!kept_.valid)
        return std::nullopt;
    // The frame must be the picture of the current properties, which the
    // caller checked (not stale); the key keeps this path honest: anything
    // but the text that the frame was built from and differs now (a new
    // palette, ratio or size that came without a setter) is a rebuild.
    if (!KeyHolds(kept_.key))
        return std::nullopt;
    const FrameLook &look = kept_.look;
    // Shown lit polygons alone: the clip follows the text.
    if (look.TransparentMode == tmAll)
        return std::nullopt;
    CellPolygons &polygons = kept_.polygons;
    // Stacked cells share their pixels; a new text there is a rebuild, cheap
    // as the lists hold each run once.
    if (polygons.Stacked())
        return std::nullopt;
    const auto perCell = std::size_t(polygons.polygonsPerCell);
    if (!kept_.apart) {
        kept_.apart = PolygonsApart(frameBitmap_, polygons.points, std::size_t(polygons.pointsPerPolygon), kept_.pixels,
                                    paintCache_);
        kept_.cellBoxes = CellBoxes(kept_.pixels, perCell);
    }
    if (!*kept_.apart)
        return std::nullopt;

    std::vector<Cell> &cells = kept_.nextCells;
    const LayoutInput &in = kept_.geometry;
    const QByteArray &text = fields.Indicatorstring;
    CellsOfText(std::string_view(text.constData(), std::size_t(text.size())), in.shape.kind, in.SignNumber, cells);
    std::vector<RepaintedPolygon> &changed = kept_.changed;
    changed.clear();
    if (cellBoxes)
        cellBoxes->clear();
    QRect changedCells;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (cells[k] == polygons.cells[k])
            continue;
        const std::uint64_t was = PatternOfCell(in.shape.kind, polygons.cells[k].glyph, polygons.cells[k].dot).lit;
        const std::uint64_t now = PatternOfCell(in.shape.kind, cells[k].glyph, cells[k].dot).lit;
        const std::uint64_t flipped = was ^ now;
        if (flipped == 0)
            continue;
        for (std::size_t i = 0; i < perCell; ++i)
            if (flipped >> i & 1)
                changed.push_back({&kept_.pixels[k * perCell + i], (now >> i & 1) != 0});
        Unite(changedCells, kept_.cellBoxes[k]);
        if (cellBoxes)
            cellBoxes->push_back(kept_.cellBoxes[k]);
    }
    // The colours as the rebuild resolved them: the palette is unchanged, and
    // resolving a system colour again costs more than the rest of a new text
    // when the caches are cold.
    if (!RepaintPolygons(frameBitmap_, look, MaterialsOf(), changed))
        return std::nullopt;
    ++rebuildCount_;
    polygons.cells.swap(cells);
    lists_.stale = true;
    // The whole box of each changed cell is shown again, not just the
    // segments that changed: the cells of a row share their top and bottom,
    // so the area Qt gathers from many displays stays a few bands of
    // rectangles rather than one band per segment edge, which Qt's region
    // unions pay for on every repaint.
    return frameRatio_ == 1 ? changedCells : ScaledRect(changedCells, 1 / frameRatio_);
}

} // namespace DUvada
