#pragma once
// The internal API for the project's own tools (lcd-render) and tests: a
// read-only view of what a display widget has built. Not installed, and no
// promise is kept across releases; programs use the widget's public API.
//
// Reading the frame or its lists first rebuilds a stale frame. At a device
// pixel ratio above 1 the frame, its lists, bevel points and clip region are
// in device pixels (IndicatorFrame::frameRatio()); the window region's
// corners stay in the widget's logical pixels.

#include "geometrytypes.h"
#include "indicatorframe.h"

namespace DUvada {

class TDUvadaLiquidIndicator;
class LiquidIndicator;

// The frame behind the widget: its picture, lists, bevels and clip region.
const IndicatorFrame &FrameOf(const TDUvadaLiquidIndicator &widget);
const IndicatorFrame &FrameOf(const LiquidIndicator &widget);

// The four corners handed to the widget's last window shape (empty before
// the first: a widget without a parent keeps its window's shape).
const Tpoints &WindowRegionPointsOf(const TDUvadaLiquidIndicator &widget);

} // namespace DUvada
