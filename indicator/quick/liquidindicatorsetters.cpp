// The property writes of the Qt Quick item: the widget's rules of each value,
// on the frame they share.
#include "liquidindicatoritem.h"

#include "colors.h"

#include <array>
#include <utility>

using namespace DUvada;

namespace {

constexpr const char *kName = "LiquidIndicator";

bool AtLeastOne(const char *setter, int value)
{
    return DUvada::AtLeastOne(kName, setter, value);
}

} // namespace

template <typename Field, typename Value>
bool LiquidIndicatorItem::StoreEnum(const char *setter, Field &field, Value value, Field last)
{
    // Checked before the narrowing to the field's type.
    return InEnumRange(kName, setter, static_cast<unsigned>(value), static_cast<unsigned>(last)) &&
           Store(field, static_cast<Field>(value));
}

bool LiquidIndicatorItem::StoreColor(DUvada::TColor &field, const QColor &value,
                                     void (LiquidIndicatorItem::*changed)(const QColor &))
{
    const DUvada::TColor color = DUvada::FromQColor(value);
    if (!Store(field, color))
        return false;
    Invalidate();
    emit(this->*changed)(DUvada::ToQColor(color));
    return true;
}

void LiquidIndicatorItem::setSignNumber(int value)
{
    if (!AtLeastOne("setSignNumber", value) || !Store(frame_.fields.SignNumber, value))
        return;
    Invalidate();
    emit signNumberChanged(value);
}

void LiquidIndicatorItem::setIndicatorWidth(int value)
{
    if (!AtLeastOne("setIndicatorWidth", value) || !Store(frame_.fields.IndicatorWidth, value))
        return;
    Invalidate();
    SizeRulesChanged();
    emit indicatorWidthChanged(value);
}

void LiquidIndicatorItem::setIndicatorHeight(int value)
{
    if (!AtLeastOne("setIndicatorHeight", value) || !Store(frame_.fields.IndicatorHeight, value))
        return;
    Invalidate();
    SizeRulesChanged();
    emit indicatorHeightChanged(value);
}

// A turn to a multiple of 90 degrees makes the indicator take the item's
// size, as it is then or as the new implicit size makes it.
void LiquidIndicatorItem::setIndicatorAngle(int value)
{
    if (!Store(frame_.fields.IndicatorAngle, value))
        return;
    Invalidate();
    SizeRulesChanged();
    FollowItemSize();
    emit indicatorAngleChanged(value);
}

void LiquidIndicatorItem::setIndicatorGap(int value)
{
    if (!Store(frame_.fields.IndicatorGap, value))
        return;
    Invalidate();
    emit indicatorGapChanged(value);
}

// The write made many times a second: a compare when unchanged, else only
// the changed segments are painted again where the frame allows.
void LiquidIndicatorItem::setText(const QString &value)
{
    const QByteArray bytes = value.toLatin1();
    if (bytes == frame_.fields.Indicatorstring)
        return;
    frame_.fields.Indicatorstring = bytes;
    RepaintText();
    emit textChanged(text());
}

void LiquidIndicatorItem::setIndicatorKind(IndicatorKind value)
{
    if (!StoreEnum("setIndicatorKind", frame_.fields.IndicatorKind, value, ik9segment))
        return;
    Invalidate();
    emit indicatorKindChanged(value);
}

void LiquidIndicatorItem::setInnerBevel(BevelKind value)
{
    if (!StoreEnum("setInnerBevel", frame_.fields.InnerBevel, value, bkNone))
        return;
    Invalidate();
    emit innerBevelChanged(value);
}

void LiquidIndicatorItem::setOuterBevel(BevelKind value)
{
    if (!StoreEnum("setOuterBevel", frame_.fields.OuterBevel, value, bkNone))
        return;
    Invalidate();
    emit outerBevelChanged(value);
}

void LiquidIndicatorItem::setInnerBevelWidth(int value)
{
    if (!AtLeastOne("setInnerBevelWidth", value) || !Store(frame_.fields.InnerBevelWidth, value))
        return;
    Invalidate();
    emit innerBevelWidthChanged(value);
}

void LiquidIndicatorItem::setOuterBevelWidth(int value)
{
    if (!AtLeastOne("setOuterBevelWidth", value) || !Store(frame_.fields.OuterBevelWidth, value))
        return;
    Invalidate();
    emit outerBevelWidthChanged(value);
}

void LiquidIndicatorItem::setBevelColor(const QColor &value)
{
    StoreColor(frame_.fields.BevelColor, value, &LiquidIndicatorItem::bevelColorChanged);
}

void LiquidIndicatorItem::setBackColor(const QColor &value)
{
    StoreColor(frame_.fields.BackColor, value, &LiquidIndicatorItem::backColorChanged);
}

void LiquidIndicatorItem::setNumberForeColor(const QColor &value)
{
    StoreColor(frame_.fields.NumberForeColor, value, &LiquidIndicatorItem::numberForeColorChanged);
}

void LiquidIndicatorItem::setNumberForeColor1(const QColor &value)
{
    StoreColor(frame_.fields.NumberForeColor1, value, &LiquidIndicatorItem::numberForeColor1Changed);
}

void LiquidIndicatorItem::setNumberBackColor(const QColor &value)
{
    StoreColor(frame_.fields.NumberBackColor, value, &LiquidIndicatorItem::numberBackColorChanged);
}

void LiquidIndicatorItem::setIndicatorStyle(IndicatorStyle value)
{
    if (!StoreEnum("setIndicatorStyle", frame_.fields.IndicatorStyle, value, isThick))
        return;
    Invalidate();
    emit indicatorStyleChanged(value);
}

void LiquidIndicatorItem::setMouseAction(MouseAction value)
{
    if (!StoreEnum("setMouseAction", frame_.fields.MouseAction, value, maBoth))
        return;
    Invalidate();
    emit mouseActionChanged(value);
}

void LiquidIndicatorItem::setTransparentMode(TransparentMode value)
{
    if (!StoreEnum("setTransparentMode", frame_.fields.TransparentMode, value, tmAll))
        return;
    Invalidate();
    emit transparentModeChanged(value);
}

// Choosing a scheme writes its five colours, also when it is the current
// one: that undoes colours set one by one since.
void LiquidIndicatorItem::setColorScheme(ColorScheme value)
{
    if (!InEnumRange(kName, "setColorScheme", static_cast<unsigned>(value), csVelmor))
        return;
    using I = LiquidIndicatorItem;
    static constexpr std::array<std::pair<IndicatorFrame::ColorField, void (I::*)(const QColor &)>, 5>
        kSignals{{
            {&IndicatorFields::BackColor, &I::backColorChanged},
            {&IndicatorFields::BevelColor, &I::bevelColorChanged},
            {&IndicatorFields::NumberBackColor, &I::numberBackColorChanged},
            {&IndicatorFields::NumberForeColor, &I::numberForeColorChanged},
            {&IndicatorFields::NumberForeColor1, &I::numberForeColor1Changed},
        }};
    const bool changed = Store(frame_.fields.ColorScheme, static_cast<TIAColorScheme>(value));
    const auto emitChanged = [item = this, &fields = frame_.fields](IndicatorFrame::ColorField field) {
        for (const auto &[colorField, signal] : kSignals)
            if (colorField == field)
                emit(item->*signal)(DUvada::ToQColor(fields.*field));
    };
    frame_.ApplyColorScheme(static_cast<TIAColorScheme>(value), emitChanged);
    Invalidate();
    if (changed)
        emit colorSchemeChanged(value);
}

// The image is read in the background (liquidindicatormaterials.cpp); the
// display shows the material it had until then.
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

void LiquidIndicatorItem::setMaterialShadowMode(MaterialShadowMode value)
{
    if (!StoreEnum("setMaterialShadowMode", frame_.fields.MaterialShadowMode, value, msmNone))
        return;
    frame_.PrepareMaterials();
    Invalidate();
    emit materialShadowModeChanged(value);
}

void LiquidIndicatorItem::setMaterialMode(MaterialMode value)
{
    if (!StoreEnum("setMaterialMode", frame_.fields.MaterialMode, value, mmTile))
        return;
    Invalidate();
    emit materialModeChanged(value);
}

void LiquidIndicatorItem::setForeMaterialMode(MaterialMode value)
{
    if (!StoreEnum("setForeMaterialMode", frame_.fields.ForeMaterialMode, value, mmTile))
        return;
    Invalidate();
    emit foreMaterialModeChanged(value);
}
