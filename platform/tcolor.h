#pragma once
/*!
 * \file tcolor.h
 * \brief Colour values as the display widget and the windows store them.
 *
 * A TColor is either a plain colour, 0x00BBGGRR (red in the low byte), or a
 * system colour constant: top byte 0xFF and the index of a system colour in
 * the low byte. A system colour has no RGB of its own; it is resolved
 * against the application's palette (QGuiApplication::palette()) each time
 * it is used, so a display that is given one follows the desktop's theme.
 *
 * For a plain colour only the low 24 bits count: a top byte other than 0xFF
 * is ignored when the colour is resolved. A system colour index beyond the
 * known ones (above 30) resolves to black.
 */

#include <cstdint>

//! Colour values and their named constants.
namespace Platform {

/*!
 * \brief A colour: 0x00BBGGRR, or a system colour constant (top byte 0xFF).
 *
 * Note the byte order: red is the low byte, so 0x0000FF is red and 0xFF0000
 * blue, unlike QRgb's 0xAARRGGBB. A QRgb passed as a TColor, with its alpha
 * of 0xFF, is taken for a system colour.
 */
using TColor = std::uint32_t;

//! The top byte that marks a system colour; the low byte is the colour's index.
constexpr TColor clSystemColor = 0xFF000000u;

/*! \name Plain colours */
/*!@{*/
constexpr TColor clBlack = 0x000000u; //!< Black, 0x000000.
constexpr TColor clRed = 0x0000FFu;   //!< Red, 0x0000FF (red is the low byte).
constexpr TColor clBlue = 0xFF0000u;  //!< Blue, 0xFF0000.
constexpr TColor clWhite = 0xFFFFFFu; //!< White, 0xFFFFFF.
/*!@}*/

/*!
 * \name System colours
 * Each follows a colour of the application's palette, named below as group
 * and role (Active Button is QPalette::Active, QPalette::Button). The
 * indexes without a name here (10 to 12, 19, 21 to 30) are valid too.
 */
/*!@{*/
constexpr TColor clScrollBar = clSystemColor | 0;        //!< Scroll bar: Active Button.
constexpr TColor clBackground = clSystemColor | 1;       //!< Desktop background: Active Dark.
constexpr TColor clActiveCaption = clSystemColor | 2;    //!< Active title bar: Active Highlight.
constexpr TColor clInactiveCaption = clSystemColor | 3;  //!< Inactive title bar: Inactive Highlight.
constexpr TColor clMenu = clSystemColor | 4;             //!< Menu background: Active Window.
constexpr TColor clWindow = clSystemColor | 5;           //!< Window (text field) background: Active Base.
constexpr TColor clWindowFrame = clSystemColor | 6;      //!< Window frame: Active Shadow.
constexpr TColor clMenuText = clSystemColor | 7;         //!< Menu text: Active WindowText.
constexpr TColor clWindowText = clSystemColor | 8;       //!< Window text: Active WindowText.
constexpr TColor clCaptionText = clSystemColor | 9;      //!< Title bar text: Active HighlightedText.
constexpr TColor clHighlight = clSystemColor | 13;       //!< Selection background: Active Highlight.
constexpr TColor clHighlightText = clSystemColor | 14;   //!< Selected text: Active HighlightedText.
constexpr TColor clBtnFace = clSystemColor | 15;         //!< Button face: Active Button.
constexpr TColor clBtnShadow = clSystemColor | 16;       //!< Button shadow: Active Dark.
constexpr TColor clGrayText = clSystemColor | 17;        //!< Disabled text: Disabled WindowText.
constexpr TColor clBtnText = clSystemColor | 18;         //!< Button text: Active ButtonText.
constexpr TColor clBtnHighlight = clSystemColor | 20;    //!< Button highlight: Active Light.
/*!@}*/

} // namespace Platform
