#pragma once
// The layout input of the timer window's display, shared by the layout tests.

#include "layout.h"

#include <string>

namespace DUvada {

// The timer window's display: 193 x 65, five 9-segment cells, margin 4 + 1 + 2.
inline LayoutInput TimerDisplay(const std::string &text = "00:00")
{
    LayoutInput in;
    in.IndicatorWidth = in.Width = 193;
    in.IndicatorHeight = in.Height = 65;
    in.SignNumber = 5;
    in.IndicatorGap = 4;
    in.OuterBevelWidth = 1;
    in.InnerBevelWidth = 2;
    in.shape.kind = ik9segment;
    in.Indicatorstring = text;
    return in;
}

} // namespace DUvada
