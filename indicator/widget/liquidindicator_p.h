#pragma once
// The display widget LiquidIndicator's state. Not part of its API.

#include "liquidindicator.h"
#include "widgetdisplay.h"

namespace DUvada {

// The widget's display (widgetdisplay.h) and the widget's own signals.
class LiquidIndicatorPrivate : public WidgetDisplay, private WidgetDisplay::Owner
{
public:
    explicit LiquidIndicatorPrivate(LiquidIndicator *widget)
        : WidgetDisplay(widget, *this, "LiquidIndicator"), q(widget)
    {
    }

    static const LiquidIndicatorPrivate &get(const LiquidIndicator &widget) { return *widget.d; }

    LiquidIndicator *const q;

private:
    void PropertyChanged(PropertyId id) override;
    void HoverChanged(bool hovered) override;
};

} // namespace DUvada
