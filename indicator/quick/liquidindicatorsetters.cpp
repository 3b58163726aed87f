// The property writes of the Qt Quick item: each setter is one line onto the
// property table (indicatorproperties.h), whose rows give the checks and the
// effects; Apply does what the effects ask of an item, in one place.
#include "liquidindicatoritem.h"

#include "colors.h"

using namespace DUvada;

template <PropertyId Id, typename Value> void LiquidIndicatorItem::Set(const Value &value)
{
    const Written written = WriteProperty<Id>(frame_.fields, "LiquidIndicator", value);
    constexpr unsigned effects = InfoOf(Id).effects;
    if (written == Written::Rejected || (written == Written::Unchanged && (effects & kAlwaysApplied) == 0))
        return;
    Apply(effects);
    if (written == Written::Changed)
        PropertyChanged(Id);
}

void LiquidIndicatorItem::Apply(unsigned effects)
{
    if (effects & kScheme)
        frame_.ApplyColorScheme(frame_.fields.ColorScheme, [this](PropertyId id) { PropertyChanged(id); });
    if (effects & kMaterials)
        frame_.PrepareMaterials();
    if (effects & kText) {
        // The write made many times a second: only the changed segments are
        // painted again where the frame allows.
        RepaintText();
        return;
    }
    Invalidate();
    if (effects & kNaturalSize)
        SizeRulesChanged();
    // A turn to a multiple of 90 degrees makes the indicator take the item's
    // size, as it is then or as the new implicit size makes it.
    if (effects & kTurn)
        FollowItemSize();
}

void LiquidIndicatorItem::PropertyChanged(PropertyId id)
{
    using Id = PropertyId;
    switch (id) {
    case Id::ColorScheme: emit colorSchemeChanged(colorScheme()); break;
    case Id::SignNumber: emit signNumberChanged(signNumber()); break;
    case Id::IndicatorWidth: emit indicatorWidthChanged(indicatorWidth()); break;
    case Id::IndicatorHeight: emit indicatorHeightChanged(indicatorHeight()); break;
    case Id::IndicatorAngle: emit indicatorAngleChanged(indicatorAngle()); break;
    case Id::IndicatorGap: emit indicatorGapChanged(indicatorGap()); break;
    case Id::Indicatorstring: emit textChanged(text()); break;
    case Id::IndicatorKind: emit indicatorKindChanged(indicatorKind()); break;
    case Id::InnerBevel: emit innerBevelChanged(innerBevel()); break;
    case Id::OuterBevel: emit outerBevelChanged(outerBevel()); break;
    case Id::InnerBevelWidth: emit innerBevelWidthChanged(innerBevelWidth()); break;
    case Id::OuterBevelWidth: emit outerBevelWidthChanged(outerBevelWidth()); break;
    case Id::BevelColor: emit bevelColorChanged(bevelColor()); break;
    case Id::BackColor: emit backColorChanged(backColor()); break;
    case Id::NumberForeColor: emit numberForeColorChanged(numberForeColor()); break;
    case Id::NumberForeColor1: emit numberForeColor1Changed(numberForeColor1()); break;
    case Id::NumberBackColor: emit numberBackColorChanged(numberBackColor()); break;
    case Id::IndicatorStyle: emit indicatorStyleChanged(indicatorStyle()); break;
    case Id::MouseAction: emit mouseActionChanged(mouseAction()); break;
    case Id::TransparentMode: emit transparentModeChanged(transparentMode()); break;
    // The materials' properties are their urls, whose setters tell of them.
    case Id::BackMaterial: break;
    case Id::ForeMaterial: break;
    case Id::MaterialShadowMode: emit materialShadowModeChanged(materialShadowMode()); break;
    case Id::MaterialMode: emit materialModeChanged(materialMode()); break;
    case Id::ForeMaterialMode: emit foreMaterialModeChanged(foreMaterialMode()); break;
    }
}

// Enumerations go to the table as the numbers that arrived, checked there.
// clang-format off
void LiquidIndicatorItem::setColorScheme(ColorScheme value) { Set<PropertyId::ColorScheme>(int(value)); }
void LiquidIndicatorItem::setSignNumber(int value) { Set<PropertyId::SignNumber>(value); }
void LiquidIndicatorItem::setIndicatorWidth(int value) { Set<PropertyId::IndicatorWidth>(value); }
void LiquidIndicatorItem::setIndicatorHeight(int value) { Set<PropertyId::IndicatorHeight>(value); }
void LiquidIndicatorItem::setIndicatorAngle(int value) { Set<PropertyId::IndicatorAngle>(value); }
void LiquidIndicatorItem::setIndicatorGap(int value) { Set<PropertyId::IndicatorGap>(value); }
void LiquidIndicatorItem::setText(const QString &value) { Set<PropertyId::Indicatorstring>(value.toLatin1()); }
void LiquidIndicatorItem::setIndicatorKind(IndicatorKind value) { Set<PropertyId::IndicatorKind>(int(value)); }
void LiquidIndicatorItem::setInnerBevel(BevelKind value) { Set<PropertyId::InnerBevel>(int(value)); }
void LiquidIndicatorItem::setOuterBevel(BevelKind value) { Set<PropertyId::OuterBevel>(int(value)); }
void LiquidIndicatorItem::setInnerBevelWidth(int value) { Set<PropertyId::InnerBevelWidth>(value); }
void LiquidIndicatorItem::setOuterBevelWidth(int value) { Set<PropertyId::OuterBevelWidth>(value); }
void LiquidIndicatorItem::setBevelColor(const QColor &value) { Set<PropertyId::BevelColor>(FromQColor(value)); }
void LiquidIndicatorItem::setBackColor(const QColor &value) { Set<PropertyId::BackColor>(FromQColor(value)); }
void LiquidIndicatorItem::setNumberForeColor(const QColor &value) { Set<PropertyId::NumberForeColor>(FromQColor(value)); }
void LiquidIndicatorItem::setNumberForeColor1(const QColor &value) { Set<PropertyId::NumberForeColor1>(FromQColor(value)); }
void LiquidIndicatorItem::setNumberBackColor(const QColor &value) { Set<PropertyId::NumberBackColor>(FromQColor(value)); }
void LiquidIndicatorItem::setIndicatorStyle(IndicatorStyle value) { Set<PropertyId::IndicatorStyle>(int(value)); }
void LiquidIndicatorItem::setMouseAction(MouseAction value) { Set<PropertyId::MouseAction>(int(value)); }
void LiquidIndicatorItem::setTransparentMode(TransparentMode value) { Set<PropertyId::TransparentMode>(int(value)); }
void LiquidIndicatorItem::setMaterialShadowMode(MaterialShadowMode value) { Set<PropertyId::MaterialShadowMode>(int(value)); }
void LiquidIndicatorItem::setMaterialMode(MaterialMode value) { Set<PropertyId::MaterialMode>(int(value)); }
void LiquidIndicatorItem::setForeMaterialMode(MaterialMode value) { Set<PropertyId::ForeMaterialMode>(int(value)); }
// clang-format on

// A material is the picture at its url, read in the background
// (liquidindicatormaterials.cpp); the url is the property.
void LiquidIndicatorItem::setBackMaterial(const QUrl &value)
{
    if (value == backMaterial_)
        return;
    backMaterial_ = value;
    LoadMaterial(MaterialSlot::Back, value);
    emit backMaterialChanged(value);
}

void LiquidIndicatorItem::setForeMaterial(const QUrl &value)
{
    if (value == foreMaterial_)
        return;
    foreMaterial_ = value;
    LoadMaterial(MaterialSlot::Fore, value);
    emit foreMaterialChanged(value);
}

// The picture read, through the table's rows: the shaded copies of a back
// material are made again and the frame rebuilt.
void LiquidIndicatorItem::SetMaterial(MaterialSlot slot, const QImage &image)
{
    if (slot == MaterialSlot::Back)
        Set<PropertyId::BackMaterial>(image);
    else
        Set<PropertyId::ForeMaterial>(image);
}
