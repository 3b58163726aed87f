#pragma once
/*!
 * \file indicatortypes.h
 * \brief The enumerations of the display widget's properties, and the value
 * types its window-free geometry shares with it.
 *
 * The enumerations are registered with Qt's meta-object system, so their
 * values can be written by name in Designer, in a .ui form and through
 * QObject::setProperty(). A setter given a number outside its enumeration
 * ignores it, and the property keeps its value.
 */

#include <QObject>

#include <cstdint>
#include <vector>

//! The display widget's enumerations and geometry types.
namespace DUvada {
Q_NAMESPACE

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

//! A point of a polygon: x grows to the right, y downwards.
struct TPoint {
    std::int32_t X = 0; //!< Horizontal coordinate, in pixels.
    std::int32_t Y = 0; //!< Vertical coordinate, in pixels.
    //! Whether both coordinates are equal.
    friend bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
    //! Whether a coordinate differs.
    friend bool operator!=(TPoint a, TPoint b) { return !(a == b); }
};

//! A rectangle by its edges: Right and Bottom lie just outside it.
struct TRect {
    std::int32_t Left = 0;   //!< The left edge.
    std::int32_t Top = 0;    //!< The top edge.
    std::int32_t Right = 0;  //!< The right edge, Left plus the width.
    std::int32_t Bottom = 0; //!< The bottom edge, Top plus the height.
};

/*!
 * \brief A 64-bit value folded into 32 bits, modulo 2^32.
 *
 * The indicator's coordinates and sizes are 32-bit integers whose sums wrap
 * around at the ends of their range. Computing the sum in 64 bits and folding
 * it back here gives that wrap without signed overflow.
 */
constexpr std::int32_t Wrap32(std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(value); // modulo 2^32
    return bits <= 0x7FFFFFFFu ? static_cast<std::int32_t>(bits)
                               : static_cast<std::int32_t>(bits - 0x80000000u) + INT32_MIN;
}

//! The vertices of one or more polygons, one after the other.
using Tpoints = std::vector<TPoint>;
//! A list of integers, such as the vertex count of each polygon.
using Tintegers = std::vector<std::int32_t>;

/*!
 * \brief A poly-polygon list: the vertices of all polygons one after the
 * other, the vertex count of each polygon, and the polygon count kept beside
 * them (the callers keep the count in step with `counts`).
 */
struct PolygonList {
    Tpoints points;                //!< The vertices of all polygons, polygon by polygon.
    Tintegers counts;              //!< The vertex count of each polygon.
    std::int32_t polygonCount = 0; //!< The number of polygons, the size of `counts`.
};

} // namespace DUvada
