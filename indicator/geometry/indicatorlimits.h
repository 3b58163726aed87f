#pragma once
// Every size limit of the display widget, in one place. The data model takes
// any 32-bit value; these bound what a value can make the widget allocate or
// compute, far above what a display on a screen ever needs.

#include <cstddef>
#include <cstdint>

namespace DUvada {

// Largest side of the widget, in pixels: keeps window sizes and coordinates in
// the range the window system and the region code handle.
constexpr std::int32_t kMaxSide = 32767;

// Largest frame that is painted, 64 Mi pixels (256 MiB, e.g. 8192 x 8192):
// bounds the frame's memory; a larger widget shows its BackColor.
constexpr std::int64_t kMaxFramePixels = std::int64_t{1} << 26;

// Most cells a frame lays out: bounds the polygon lists (about 40 MB for matrix
// cells) whatever SignNumber says. A widget within kMaxSide whose cells are at
// least a pixel wide never has more.
constexpr std::int32_t kMaxLaidOutCells = 32768;

// Most polygon shapes the paint cache keeps between rebuilds: bounds the
// cache's memory. A list with more polygons keeps none of them: they go into
// the parity of the pixels from their edges at each rebuild.
constexpr std::size_t kMaxCachedShapes = 4096;

// Most spans of polygon shapes the paint cache keeps (about 3 MB): bounds the
// cache's memory when shapes are tall. Further shapes are scanned anew at
// each rebuild.
constexpr std::size_t kMaxCachedSpans = std::size_t{1} << 18;

// Most rows that the edges of a list's unkept polygons may cross, beyond two
// for each pixel of the frame, before equal polygons are paired off: they go
// into the pixels' parity at a few nanoseconds a row, and pairing them off
// costs a sort, worth it only when thousands of tall cells lie on top of
// each other.
constexpr std::int64_t kMaxRowsCrossedUnpaired = std::int64_t{1} << 20;

// Most cell polygons a widget keeps between rebuilds, so that a new text
// repaints only what changed (about 1.5 MB of points for 8 bytes a point);
// beyond that every text is laid out anew.
constexpr std::size_t kMaxKeptCellPolygons = 32768;

} // namespace DUvada
