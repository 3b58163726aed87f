#pragma once
/*!
 * \file indicatortypes.h
 * \brief The enumerations of the display widget's properties, and its
 * colour type.
 *
 * The enumerations are registered with Qt's meta-object system, so their
 * values can be written by name in Designer, in a .ui form and through
 * QObject::setProperty(). A setter given a number outside its enumeration
 * ignores it, and the property keeps its value.
 *
 * A TColor is either a plain colour, 0x00BBGGRR (red in the low byte), or a
 * system colour constant: top byte 0xFF and the index of a system colour in
 * the low byte. A system colour has no RGB of its own; it is resolved
 * against the display's palette (QWidget::palette(): the application's, a
 * parent's, one set on the widget or by a style sheet) each time it is
 * used, so a display that is given one follows the desktop's theme.
 *
 * For a plain colour only the low 24 bits count: a top byte other than 0xFF
 * is ignored when the colour is resolved. A system colour index beyond the
 * known ones (above 30) resolves to black.
 */

#include "duvadaglobal.h"

#include <QObject>

#include <cstdint>

class QDebug;

//! The display widget, its enumerations and its colour type.
namespace DUvada {
Q_NAMESPACE_EXPORT(DUVADA_EXPORT)

//! The kind of the cells (property IndicatorKind).
enum TIAIndicatorKind : std::uint8_t {
    ik7segment,  //!< Seven segments and a decimal point: digits, '-', '_' and some letters.
    ik5x7matrix, //!< 5 columns by 7 rows of dots: the printable ASCII characters but the backquote.
    ik9segment   //!< Seven segments, two colon dots and a decimal point: as ik7segment, and ':'.
};
Q_ENUM_NS(TIAIndicatorKind)

/*!
 * \brief The kind of a bevel (properties InnerBevel and OuterBevel).
 *
 * A bevel is a ring of four sides along the indicator's edge, two lighter
 * and two darker than the bevel colour, lit as from the top left of the
 * screen also when the indicator is turned.
 */
enum TIABevelKind : std::uint8_t {
    bkUP,   //!< Raised: the sides facing the top left are the lighter ones.
    bkDown, //!< Sunken: the sides facing the top left are the darker ones.
    bkNone  //!< No bevel: nothing is drawn and its width takes no room.
};
Q_ENUM_NS(TIABevelKind)

/*!
 * \brief The thickness of segments and matrix dots (property IndicatorStyle).
 *
 * A segment is a sixth of the cell's shorter side thick (isNormal), an
 * eighth (isThin) or a fifth (isThick), and never less than 3, 2 or 4
 * pixels. A matrix dot covers three quarters of its place (isNormal), two
 * thirds (isThin) or all of it but a pixel (isThick).
 */
enum TIAIndicatorStyle : std::uint8_t {
    isThin,   //!< Thin segments and small dots.
    isNormal, //!< Medium segments and dots.
    isThick   //!< Thick segments, and dots that fill their place but a pixel.
};
Q_ENUM_NS(TIAIndicatorStyle)

/*!
 * \brief What the display does while the mouse pointer is over it
 * (property MouseAction).
 */
enum TIAMouseAction : std::uint8_t {
    maNone,  //!< Nothing changes.
    maColor, //!< The lit segments take NumberForeColor1, also in place of a ForeMaterial.
    maWidth, //!< Each style draws as the next thicker one (segments grow); matrix dots shrink a step instead.
    maBoth   //!< maColor and maWidth together.
};
Q_ENUM_NS(TIAMouseAction)

/*!
 * \brief Which parts of the display are drawn (property TransparentMode);
 * the rest shows what lies behind the widget.
 *
 * A widget that has a parent when its size and angle are set (one created
 * with its parent, for example) is also cut to the turned indicator
 * rectangle: there the corners that a turn leaves show what lies behind it
 * in every mode.
 */
enum TIATransparentMode : std::uint8_t {
    tmNone,     //!< Everything: background, bevels, lit and unlit segments.
    tmBackOnly, //!< All but the background: bevels, lit and unlit segments.
    tmAll       //!< Only the bevels and the lit segments.
};
Q_ENUM_NS(TIATransparentMode)

/*!
 * \brief A set of five colours (property ColorScheme): BackColor, BevelColor,
 * NumberBackColor, NumberForeColor and NumberForeColor1, in this order, as
 * 0x00BBGGRR.
 */
enum TIAColorScheme : std::uint8_t {
    csSilver,    //!< Dark grey on silver: 0xDDDDDD, 0xDDDDDD, 0xD3D3D3, 0x363636, 0x0000FF (the default).
    csInvSilver, //!< Silver on black: 0x000000, 0xDDDDDD, 0x363636, 0xDDDDDD, 0x0000FF.
    csWhite,     //!< Black on white: 0xFFFFFF, 0xDDDDDD, 0xFFFFFF, 0x000000, 0x0000FF.
    csBlack,     //!< White on black: 0x000000, 0x808080, 0x000000, 0xFFFFFF, 0x0080FF.
    csPlasma,    //!< Orange on dark red: 0x000080, 0x000080, 0x400080, 0x48BFFF, 0x80FFFF.
    csInvPlasma, //!< Dark red on orange: 0x48BFFF, 0x48BFFF, 0x57A3F7, 0x000080, 0x2747FC.
    csVelmor     //!< Aquamarine on blue: 0xA00000, 0xA00000, 0x804000, 0xDAF376, 0x00FFFF.
};
Q_ENUM_NS(TIAColorScheme)

/*!
 * \brief How the unlit segments are drawn when a BackMaterial is set
 * (property MaterialShadowMode): the material, shaded.
 */
enum TIAMaterialShadowMode : std::uint8_t {
    msmDark,  //!< The material 32 darker in each colour channel.
    msmLight, //!< The material 32 lighter in each colour channel.
    msmNone   //!< The material as it is: the unlit segments look like the background.
};
Q_ENUM_NS(TIAMaterialShadowMode)

/*!
 * \brief How a material covers the widget (properties MaterialMode and
 * ForeMaterialMode).
 *
 * The material is laid over the whole widget, not turned with the
 * indicator, and each shape shows the part of it that lies under the shape.
 */
enum TIAMaterialMode : std::uint8_t {
    mmStretch, //!< Stretched to the widget's size, without smoothing.
    mmTile     //!< Repeated at its own size from the widget's top-left corner.
};
Q_ENUM_NS(TIAMaterialMode)

/*!
 * \brief A colour: 0x00BBGGRR, or a system colour constant (top byte 0xFF).
 *
 * Note the byte order: red is the low byte, so 0x0000FF is red and 0xFF0000
 * blue, unlike QRgb's 0xAARRGGBB. TColor is a type of its own, so that a
 * QRgb or a Qt::GlobalColor is never taken for one: the widget's colour
 * setters take a TColor or a QColor, and
 * - a TColor value (a constant such as clBtnFace, a TColor variable, or
 *   TColor(0x0000FF)) is stored as it is;
 * - a QColor, a Qt::GlobalColor such as Qt::red and a named colour go to the
 *   QColor setter and show that colour;
 * - a bare number such as 0x0000FF or a QRgb from qRgb() does not compile
 *   (the call is ambiguous): write TColor(0x0000FF) for red in this byte
 *   order, or QColor(qRgb(...)) for a QRgb.
 *
 * A TColor does not turn into a number or a QColor by itself: value() gives
 * its 32 bits, and the widget's colour getters ending in QColor give the
 * colour resolved to RGB.
 */
class TColor
{
public:
    //! Black.
    constexpr TColor() noexcept = default;
    //! The colour of these 32 bits: 0x00BBGGRR, or a system colour constant.
    constexpr TColor(std::uint32_t value) noexcept : value_(value) {}
    //! The 32 bits.
    constexpr std::uint32_t value() const noexcept { return value_; }
    //! Whether both are the same 32 bits.
    friend constexpr bool operator==(TColor a, TColor b) noexcept { return a.value_ == b.value_; }
    //! Whether they differ in any bit.
    friend constexpr bool operator!=(TColor a, TColor b) noexcept { return a.value_ != b.value_; }

private:
    std::uint32_t value_ = 0;
};

//! Writes the colour to a debug stream as TColor(0x00bbggrr).
DUVADA_EXPORT QDebug operator<<(QDebug debug, TColor color);

//! The top byte that marks a system colour; the low byte is the colour's index.
constexpr std::uint32_t clSystemColor = 0xFF000000u;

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
constexpr TColor clScrollBar{clSystemColor | 0u};        //!< Scroll bar: Active Button.
constexpr TColor clBackground{clSystemColor | 1u};       //!< Desktop background: Active Dark.
constexpr TColor clActiveCaption{clSystemColor | 2u};    //!< Active title bar: Active Highlight.
constexpr TColor clInactiveCaption{clSystemColor | 3u};  //!< Inactive title bar: Inactive Highlight.
constexpr TColor clMenu{clSystemColor | 4u};             //!< Menu background: Active Window.
constexpr TColor clWindow{clSystemColor | 5u};           //!< Window (text field) background: Active Base.
constexpr TColor clWindowFrame{clSystemColor | 6u};      //!< Window frame: Active Shadow.
constexpr TColor clMenuText{clSystemColor | 7u};         //!< Menu text: Active WindowText.
constexpr TColor clWindowText{clSystemColor | 8u};       //!< Window text: Active WindowText.
constexpr TColor clCaptionText{clSystemColor | 9u};      //!< Title bar text: Active HighlightedText.
constexpr TColor clHighlight{clSystemColor | 13u};       //!< Selection background: Active Highlight.
constexpr TColor clHighlightText{clSystemColor | 14u};   //!< Selected text: Active HighlightedText.
constexpr TColor clBtnFace{clSystemColor | 15u};         //!< Button face: Active Button.
constexpr TColor clBtnShadow{clSystemColor | 16u};       //!< Button shadow: Active Dark.
constexpr TColor clGrayText{clSystemColor | 17u};        //!< Disabled text: Disabled WindowText.
constexpr TColor clBtnText{clSystemColor | 18u};         //!< Button text: Active ButtonText.
constexpr TColor clBtnHighlight{clSystemColor | 20u};    //!< Button highlight: Active Light.
/*!@}*/

} // namespace DUvada
