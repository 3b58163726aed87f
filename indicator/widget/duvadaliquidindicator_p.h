#pragma once
// The display widget TDUvadaLiquidIndicator's state. Not part of its API: the
// widget's own sources and the tests include this header; tools read the
// widget through indicatorinspection.h.

#include "duvadaliquidindicator.h"
#include "widgetdisplay.h"

namespace DUvada {

// The widget's display (widgetdisplay.h) and the widget's own signals.
class TDUvadaLiquidIndicatorPrivate : public WidgetDisplay, private WidgetDisplay::Owner
{
public:
    using TColor = DUvada::TColor;

    explicit TDUvadaLiquidIndicatorPrivate(TDUvadaLiquidIndicator *widget)
        : WidgetDisplay(widget, *this, "TDUvadaLiquidIndicator"), q(widget)
    {
    }

    static const TDUvadaLiquidIndicatorPrivate &get(const TDUvadaLiquidIndicator &widget) { return *widget.d; }

    bool isLoaded() const { return isLoaded_; }

    TDUvadaLiquidIndicator *const q;
    bool isLoaded_ = false;

private:
    void PropertyChanged(PropertyId id) override;
    void HoverChanged(bool hovered) override;
};

// The state behind a widget, for the tests.
inline const TDUvadaLiquidIndicatorPrivate &IndicatorState(const TDUvadaLiquidIndicator &widget)
{
    return TDUvadaLiquidIndicatorPrivate::get(widget);
}

} // namespace DUvada
