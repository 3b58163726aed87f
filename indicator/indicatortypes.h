#pragma once
// The display widget's enumerations and its colour type.

#include "duvadaglobal.h"

#include <QObject>

#include <cstdint>

namespace DUvada {
Q_NAMESPACE_EXPORT(DUVADA_EXPORT)

enum TIAIndicatorKind : std::uint8_t { ik7segment, ik5x7matrix, ik9segment };
Q_ENUM_NS(TIAIndicatorKind)

enum TIABevelKind : std::uint8_t { bkUP, bkDown, bkNone };
Q_ENUM_NS(TIABevelKind)

enum TIAIndicatorStyle : std::uint8_t { isThin, isNormal, isThick };
Q_ENUM_NS(TIAIndicatorStyle)

enum TIAMouseAction : std::uint8_t { maNone, maColor, maWidth, maBoth };
Q_ENUM_NS(TIAMouseAction)

enum TIATransparentMode : std::uint8_t { tmNone, tmBackOnly, tmAll };
Q_ENUM_NS(TIATransparentMode)

enum TIAColorScheme : std::uint8_t {
    csSilver,
    csInvSilver,
    csWhite,
    csBlack,
    csPlasma,
    csInvPlasma,
    csVelmor
};
Q_ENUM_NS(TIAColorScheme)

enum TIAMaterialShadowMode : std::uint8_t { msmDark, msmLight, msmNone };
Q_ENUM_NS(TIAMaterialShadowMode)

enum TIAMaterialMode : std::uint8_t { mmStretch, mmTile };
Q_ENUM_NS(TIAMaterialMode)

// Colour values: 0x00BBGGRR for a plain colour, or a system colour constant
// (top byte 0xFF) that follows the application's palette.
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

} // namespace DUvada
