#pragma once
// The display's properties, one row each: the one table behind the frame's
// fields, the widgets TDUvadaLiquidIndicator and LiquidIndicator, the Qt
// Quick item and the Python binding.
//
// A row gives the property's name as TDUvadaLiquidIndicator has it (its
// field), its Qt name (LiquidIndicator, the item, Python), the type it is
// stored as, its default (indicatordefaults.h), the check a written value
// must pass, and what a change affects. From the rows come the fields
// (IndicatorFields), the writes with their checks (WriteProperty), the key
// of a frame (FrameKey, indicatorframe.h) and the list of properties that
// the tests hold the classes to. Each class maps its setters onto the rows in
// one line each and does what the effects ask in one place.
//
// Adding a property: a row here, its default, its use in layout or
// painting, and in each class a getter, a setter, a change signal and a
// Q_PROPERTY, one line each.

#include "indicatordefaults.h"
#include "indicatortypes.h"

#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>

#include <array>
#include <cstdint>

#include "duvadainternal.h"

Q_DECLARE_LOGGING_CATEGORY(lcDUvadaLiquidIndicator)

namespace DUvada {

// What a changed value affects, besides the picture.
enum Effect : unsigned {
    kPicture = 0,             // the picture alone: rebuilt before it is next shown
    kSizeRules = 1u << 0,     // the least size a layout may give, and the size policy
    kNaturalSize = 1u << 1,   // the turned indicator's size: the owner takes it
    kTurn = 1u << 2,          // the angle: whether the indicator follows the owner's size
    kWindowShape = 1u << 3,   // the window region (widgets)
    kMaterials = 1u << 4,     // the shaded copies of the back material are made again
    kText = 1u << 5,          // the text: a new text repaints only the changed cells
    kScheme = 1u << 6,        // writes the scheme's five colours
    kColor = 1u << 7,         // a colour, which may follow the palette
    kOpacity = 1u << 8,       // whether the owner paints every pixel
    kAlwaysApplied = 1u << 9, // the effects follow also a write of the same value
};

// The check a written value must pass.
struct PropertyCheck {
    enum Kind : std::uint8_t { None, AtLeastOne, Enumeration } kind = None;
    unsigned last = 0; // the enumeration's last value
};
constexpr PropertyCheck kAny{};
constexpr PropertyCheck kAtLeastOne{PropertyCheck::AtLeastOne, 0};
constexpr PropertyCheck EnumUpTo(unsigned last)
{
    return {PropertyCheck::Enumeration, last};
}

// X(Field, qtName, Type, default, check, effects)
// clang-format off
#define DUVADA_INDICATOR_PROPERTIES(X) \
    X(ColorScheme,        colorScheme,        TIAColorScheme,        Defaults::ColorScheme,        EnumUpTo(csVelmor),  kScheme | kAlwaysApplied) \
    X(SignNumber,         signNumber,         std::int32_t,          Defaults::SignNumber,         kAtLeastOne,         kSizeRules | kWindowShape) \
    X(IndicatorWidth,     indicatorWidth,     std::int32_t,          Defaults::IndicatorWidth,     kAtLeastOne,         kSizeRules | kNaturalSize) \
    X(IndicatorHeight,    indicatorHeight,    std::int32_t,          Defaults::IndicatorHeight,    kAtLeastOne,         kSizeRules | kNaturalSize) \
    X(IndicatorAngle,     indicatorAngle,     std::int32_t,          Defaults::IndicatorAngle,     kAny,                kSizeRules | kNaturalSize | kTurn) \
    X(IndicatorGap,       indicatorGap,       std::int32_t,          Defaults::IndicatorGap,       kAny,                kSizeRules) \
    X(Indicatorstring,    text,               QByteArray,            QByteArray(),                 kAny,                kText) \
    X(IndicatorKind,      indicatorKind,      TIAIndicatorKind,      Defaults::IndicatorKind,      EnumUpTo(ik9segment), kPicture) \
    X(InnerBevel,         innerBevel,         TIABevelKind,          Defaults::InnerBevel,         EnumUpTo(bkNone),    kSizeRules) \
    X(OuterBevel,         outerBevel,         TIABevelKind,          Defaults::OuterBevel,         EnumUpTo(bkNone),    kSizeRules) \
    X(InnerBevelWidth,    innerBevelWidth,    std::int32_t,          Defaults::InnerBevelWidth,    kAtLeastOne,         kSizeRules) \
    X(OuterBevelWidth,    outerBevelWidth,    std::int32_t,          Defaults::OuterBevelWidth,    kAtLeastOne,         kSizeRules) \
    X(BevelColor,         bevelColor,         TColor,                Defaults::BevelColor,         kAny,                kColor) \
    X(BackColor,          backColor,          TColor,                Defaults::BackColor,          kAny,                kColor) \
    X(NumberForeColor,    numberForeColor,    TColor,                Defaults::NumberForeColor,    kAny,                kColor) \
    X(NumberForeColor1,   numberForeColor1,   TColor,                Defaults::NumberForeColor1,   kAny,                kColor) \
    X(NumberBackColor,    numberBackColor,    TColor,                Defaults::NumberBackColor,    kAny,                kColor) \
    X(IndicatorStyle,     indicatorStyle,     TIAIndicatorStyle,     Defaults::IndicatorStyle,     EnumUpTo(isThick),   kPicture) \
    X(MouseAction,        mouseAction,        TIAMouseAction,        Defaults::MouseAction,        EnumUpTo(maBoth),    kPicture) \
    X(TransparentMode,    transparentMode,    TIATransparentMode,    Defaults::TransparentMode,    EnumUpTo(tmAll),     kOpacity) \
    X(BackMaterial,       backMaterial,       QImage,                QImage(),                     kAny,                kMaterials | kAlwaysApplied) \
    X(ForeMaterial,       foreMaterial,       QImage,                QImage(),                     kAny,                kAlwaysApplied) \
    X(MaterialShadowMode, materialShadowMode, TIAMaterialShadowMode, Defaults::MaterialShadowMode, EnumUpTo(msmNone),   kMaterials) \
    X(MaterialMode,       materialMode,       TIAMaterialMode,       Defaults::MaterialMode,       EnumUpTo(mmTile),    kPicture) \
    X(ForeMaterialMode,   foreMaterialMode,   TIAMaterialMode,       Defaults::ForeMaterialMode,   EnumUpTo(mmTile),    kPicture)
// clang-format on

// The properties by row.
enum class PropertyId : std::uint8_t {
#define DUVADA_PROPERTY_ID(field, qt, Type, init, check, effects) field,
    DUVADA_INDICATOR_PROPERTIES(DUVADA_PROPERTY_ID)
#undef DUVADA_PROPERTY_ID
};

// The published properties' values, under TDUvadaLiquidIndicator's names.
struct IndicatorFields {
#define DUVADA_PROPERTY_FIELD(field, qt, Type, init, check, effects) Type field = init;
    DUVADA_INDICATOR_PROPERTIES(DUVADA_PROPERTY_FIELD)
#undef DUVADA_PROPERTY_FIELD
};

// A row as data, for code that goes through all of them.
struct PropertyInfo {
    PropertyId id;
    const char *name;   // TDUvadaLiquidIndicator's
    const char *qtName; // LiquidIndicator's, the Qt Quick item's and Python's
    const char *setter; // as rejected values are logged: "set" and the name
    PropertyCheck check;
    unsigned effects;
};

#define DUVADA_PROPERTY_ONE(field, qt, Type, init, check, effects) +1
constexpr std::size_t kPropertyCount = 0 DUVADA_INDICATOR_PROPERTIES(DUVADA_PROPERTY_ONE);
#undef DUVADA_PROPERTY_ONE

constexpr std::array<PropertyInfo, kPropertyCount> kProperties{{
#define DUVADA_PROPERTY_INFO(field, qt, Type, init, check, effects) \
    {PropertyId::field, #field, #qt, "set" #field, check, effects},
    DUVADA_INDICATOR_PROPERTIES(DUVADA_PROPERTY_INFO)
#undef DUVADA_PROPERTY_INFO
}};

constexpr const PropertyInfo &InfoOf(PropertyId id)
{
    return kProperties[static_cast<std::size_t>(id)];
}

// The type a property is stored as, and where.
template <PropertyId Id> struct PropertyField;
#define DUVADA_PROPERTY_TYPE(field, qt, Type_, init, check, effects) \
    template <> struct PropertyField<PropertyId::field> { \
        using Type = Type_; \
        static Type &Of(IndicatorFields &fields) { return fields.field; } \
        static const Type &Of(const IndicatorFields &fields) { return fields.field; } \
    };
DUVADA_INDICATOR_PROPERTIES(DUVADA_PROPERTY_TYPE)
#undef DUVADA_PROPERTY_TYPE

// Whether the value passes the row's check; a rejected value is logged
// (debug) under the class and setter named. Enumerations are checked as the
// number that arrived, before it is narrowed to the field's type.
DUVADA_INTERNAL_EXPORT bool PassesCheck(const char *owner, const PropertyInfo &info, std::int64_t value);

enum class Written : std::uint8_t { Rejected, Unchanged, Changed };

// Two values of a field are the same when they paint the same: pictures by
// their pixels, everything else by value.
template <typename T> bool SameValue(const T &a, const T &b)
{
    return a == b;
}

// Writes a value into its field after the row's check.
template <PropertyId Id, typename Value>
Written WriteProperty(IndicatorFields &fields, const char *owner, const Value &value)
{
    using Type = typename PropertyField<Id>::Type;
    constexpr const PropertyInfo &info = InfoOf(Id);
    if constexpr (std::is_enum_v<Value> || std::is_integral_v<Value>) {
        if (!PassesCheck(owner, info, static_cast<std::int64_t>(value)))
            return Written::Rejected;
    }
    Type &field = PropertyField<Id>::Of(fields);
    const Type written = static_cast<Type>(value);
    if (SameValue(field, written))
        return Written::Unchanged;
    field = written;
    return Written::Changed;
}

} // namespace DUvada
