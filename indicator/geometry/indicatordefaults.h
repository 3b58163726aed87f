#pragma once
// The display's properties as a new widget has them. The one home of each
// default: the widget's fields and the plain inputs of layout and painting
// all start from here, so that a frame laid out or painted without a widget
// is that of a new widget.

#include "indicatortypes.h"

#include <cstdint>

namespace DUvada::Defaults {

constexpr std::int32_t SignNumber = 10;
constexpr std::int32_t IndicatorWidth = 172;
constexpr std::int32_t IndicatorHeight = 36;
constexpr std::int32_t IndicatorAngle = 0; // tenths of a degree
constexpr std::int32_t IndicatorGap = 2;
constexpr TIAIndicatorKind IndicatorKind = ik7segment;
constexpr TIAIndicatorStyle IndicatorStyle = isNormal;
constexpr TIABevelKind OuterBevel = bkUP;
constexpr TIABevelKind InnerBevel = bkDown;
constexpr std::int32_t OuterBevelWidth = 2;
constexpr std::int32_t InnerBevelWidth = 2;
// Colours as 0x00BBGGRR: the silver scheme.
constexpr TColor BevelColor = 0xDDDDDDu;
constexpr TColor BackColor = 0xDDDDDDu;
constexpr TColor NumberForeColor = 0x363636u;
constexpr TColor NumberForeColor1 = 0x0000FFu;
constexpr TColor NumberBackColor = 0xD3D3D3u;
constexpr TIAColorScheme ColorScheme = csSilver;
constexpr TIAMouseAction MouseAction = maNone;
constexpr TIATransparentMode TransparentMode = tmNone;
constexpr TIAMaterialShadowMode MaterialShadowMode = msmDark;
constexpr TIAMaterialMode MaterialMode = mmStretch;
constexpr TIAMaterialMode ForeMaterialMode = mmStretch;

} // namespace DUvada::Defaults
