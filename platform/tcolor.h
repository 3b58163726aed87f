#pragma once
// Colour values as the display widget and the windows store them: 0x00BBGGRR
// for a plain colour, or a system colour constant (top byte 0xFF) that
// ColorToRGB resolves against the application's palette.

#include <cstdint>

namespace Platform {

using TColor = std::uint32_t;

constexpr TColor clSystemColor = 0xFF000000u;

// Plain colours.
constexpr TColor clBlack = 0x000000u;
constexpr TColor clRed = 0x0000FFu;
constexpr TColor clBlue = 0xFF0000u;
constexpr TColor clWhite = 0xFFFFFFu;

// System colours; the low byte is the colour's index.
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;

} // namespace Platform
