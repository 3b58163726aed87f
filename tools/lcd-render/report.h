#pragma once
// The widget's geometry as one JSON object.

#include <QByteArray>

namespace DUvada {
class TDUvadaLiquidIndicator;
}

namespace LcdRender {

// {"Width", "Height", "IndicatorWidth", "IndicatorHeight", "lit", "unlit",
//  "windowRegion", "outerBevel", "innerBevel", "clipRegion"}; the clip
// region's rectangles as [left, top, right, bottom], right and bottom exclusive.
QByteArray GeometryJson(const DUvada::TDUvadaLiquidIndicator &widget);

} // namespace LcdRender
