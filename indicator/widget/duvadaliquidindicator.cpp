// Construction, loading and the property setters of the display widget.
#include "duvadaliquidindicator_p.h"

#include "indicatoraccessible.h"
#include "indicatorlimits.h"

#include "colors.h"

#include <QCoreApplication>

#include <array>

using namespace DUvada;

namespace {

// The shared checks, logged under the widget's name.
template <typename Enum> bool InEnum(const char *setter, Enum value, Enum last)
{
    return InEnumRange("TDUvadaLiquidIndicator", setter, static_cast<unsigned>(value), static_cast<unsigned>(last));
}

bool CountAtLeastOne(const char *setter, std::int32_t value)
{
    return DUvada::AtLeastOne("TDUvadaLiquidIndicator", setter, value);
}

} // namespace

const QEvent::Type TDUvadaLiquidIndicator::CM_REBUILDFRAME =
    static_cast<QEvent::Type>(QEvent::registerEventType());

TDUvadaLiquidIndicator::TDUvadaLiquidIndicator(QWidget *parent)
    : QWidget(parent), d(std::make_unique<TDUvadaLiquidIndicatorPrivate>(this))
{
    InstallAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent); // tmNone: the frame covers every pixel
    setMaximumSize(kMaxSide, kMaxSide);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    resize(d->fields_.IndicatorWidth, d->fields_.IndicatorHeight);
    d->UpdateWindowRegion();
    // The first frame is built when first painted or read.
}

TDUvadaLiquidIndicator::~TDUvadaLiquidIndicator() = default;

QSize TDUvadaLiquidIndicator::sizeHint() const
{
    return d->frame_.RotatedSize();
}

QSize TDUvadaLiquidIndicator::minimumSizeHint() const
{
    return d->frame_.MinimumSize();
}

// Setters already act in any state, so loading only rebuilds what they left.
void TDUvadaLiquidIndicator::Loaded()
{
    d->isLoaded_ = true;
    d->frame_.PrepareMaterials();
    d->UpdateWindowRegion();
    d->Invalidate();
}

void TDUvadaLiquidIndicatorPrivate::Invalidate()
{
    frame_.Invalidate();
    AskRepaint(q->rect());
}

bool TDUvadaLiquidIndicatorPrivate::StoreColor(TColor &field, TColor value,
                                               void (TDUvadaLiquidIndicator::*changed)(const QColor &))
{
    if (!Store(field, value))
        return false;
    emit(q->*changed)(DUvada::ToQColor(value));
    return true;
}

// Written straight into the fields, not through the (virtual) setters.
void TDUvadaLiquidIndicatorPrivate::ApplyColorScheme(TIAColorScheme scheme)
{
    using W = TDUvadaLiquidIndicator;
    frame_.ApplyColorScheme(scheme, [widget = q, &fields = fields_](IndicatorFrame::ColorField field) {
        static constexpr std::array<std::pair<IndicatorFrame::ColorField, void (W::*)(const QColor &)>, 5>
            kSignals{{
                {&Fields::BackColor, &W::backColorChanged},
                {&Fields::BevelColor, &W::bevelColorChanged},
                {&Fields::NumberBackColor, &W::numberBackColorChanged},
                {&Fields::NumberForeColor, &W::numberForeColorChanged},
                {&Fields::NumberForeColor1, &W::numberForeColor1Changed},
            }};
        for (const auto &[colorField, changed] : kSignals)
            if (colorField == field)
                emit(widget->*changed)(DUvada::ToQColor(fields.*field));
    });
}

TIAColorScheme TDUvadaLiquidIndicator::ColorScheme() const
{
    return d->fields_.ColorScheme;
}
std::int32_t TDUvadaLiquidIndicator::SignNumber() const
{
    return d->fields_.SignNumber;
}
std::int32_t TDUvadaLiquidIndicator::IndicatorWidth() const
{
    return d->fields_.IndicatorWidth;
}
std::int32_t TDUvadaLiquidIndicator::IndicatorHeight() const
{
    return d->fields_.IndicatorHeight;
}
std::int32_t TDUvadaLiquidIndicator::IndicatorAngle() const
{
    return d->fields_.IndicatorAngle;
}
std::int32_t TDUvadaLiquidIndicator::IndicatorGap() const
{
    return d->fields_.IndicatorGap;
}
const QByteArray &TDUvadaLiquidIndicator::Indicatorstring() const
{
    return d->fields_.Indicatorstring;
}
TIAIndicatorKind TDUvadaLiquidIndicator::IndicatorKind() const
{
    return d->fields_.IndicatorKind;
}
TIABevelKind TDUvadaLiquidIndicator::InnerBevel() const
{
    return d->fields_.InnerBevel;
}
TIABevelKind TDUvadaLiquidIndicator::OuterBevel() const
{
    return d->fields_.OuterBevel;
}
std::int32_t TDUvadaLiquidIndicator::InnerBevelWidth() const
{
    return d->fields_.InnerBevelWidth;
}
std::int32_t TDUvadaLiquidIndicator::OuterBevelWidth() const
{
    return d->fields_.OuterBevelWidth;
}
DUvada::TColor TDUvadaLiquidIndicator::BevelColor() const
{
    return d->fields_.BevelColor;
}
DUvada::TColor TDUvadaLiquidIndicator::BackColor() const
{
    return d->fields_.BackColor;
}
DUvada::TColor TDUvadaLiquidIndicator::NumberForeColor() const
{
    return d->fields_.NumberForeColor;
}
DUvada::TColor TDUvadaLiquidIndicator::NumberForeColor1() const
{
    return d->fields_.NumberForeColor1;
}
DUvada::TColor TDUvadaLiquidIndicator::NumberBackColor() const
{
    return d->fields_.NumberBackColor;
}
TIAIndicatorStyle TDUvadaLiquidIndicator::IndicatorStyle() const
{
    return d->fields_.IndicatorStyle;
}
TIAMouseAction TDUvadaLiquidIndicator::MouseAction() const
{
    return d->fields_.MouseAction;
}
TIATransparentMode TDUvadaLiquidIndicator::TransparentMode() const
{
    return d->fields_.TransparentMode;
}
const QImage &TDUvadaLiquidIndicator::BackMaterial() const
{
    return d->fields_.BackMaterial;
}
const QImage &TDUvadaLiquidIndicator::ForeMaterial() const
{
    return d->fields_.ForeMaterial;
}
TIAMaterialShadowMode TDUvadaLiquidIndicator::MaterialShadowMode() const
{
    return d->fields_.MaterialShadowMode;
}
TIAMaterialMode TDUvadaLiquidIndicator::MaterialMode() const
{
    return d->fields_.MaterialMode;
}
TIAMaterialMode TDUvadaLiquidIndicator::ForeMaterialMode() const
{
    return d->fields_.ForeMaterialMode;
}

QColor TDUvadaLiquidIndicator::BevelColorQColor() const
{
    return DUvada::ToQColor(d->fields_.BevelColor);
}
QColor TDUvadaLiquidIndicator::BackColorQColor() const
{
    return DUvada::ToQColor(d->fields_.BackColor);
}
QColor TDUvadaLiquidIndicator::NumberForeColorQColor() const
{
    return DUvada::ToQColor(d->fields_.NumberForeColor);
}
QColor TDUvadaLiquidIndicator::NumberForeColor1QColor() const
{
    return DUvada::ToQColor(d->fields_.NumberForeColor1);
}
QColor TDUvadaLiquidIndicator::NumberBackColorQColor() const
{
    return DUvada::ToQColor(d->fields_.NumberBackColor);
}
QPixmap TDUvadaLiquidIndicator::BackMaterialPixmap() const
{
    return QPixmap::fromImage(d->fields_.BackMaterial);
}
QPixmap TDUvadaLiquidIndicator::ForeMaterialPixmap() const
{
    return QPixmap::fromImage(d->fields_.ForeMaterial);
}

void TDUvadaLiquidIndicator::setSignNumber(std::int32_t value)
{
    if (!CountAtLeastOne("setSignNumber", value) || !Store(d->fields_.SignNumber, value))
        return;
    d->GeometryChanged();
    d->UpdateWindowRegion();
    d->Invalidate();
    emit signNumberChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorWidth(std::int32_t value)
{
    if (!CountAtLeastOne("setIndicatorWidth", value) || !Store(d->fields_.IndicatorWidth, value))
        return;
    d->GeometryChanged();
    d->SizeChange();
    emit indicatorWidthChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorHeight(std::int32_t value)
{
    if (!CountAtLeastOne("setIndicatorHeight", value) || !Store(d->fields_.IndicatorHeight, value))
        return;
    d->GeometryChanged();
    d->SizeChange();
    emit indicatorHeightChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorAngle(std::int32_t value)
{
    if (!Store(d->fields_.IndicatorAngle, value))
        return;
    d->GeometryChanged();
    d->AngleChange();
    emit indicatorAngleChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorGap(std::int32_t value)
{
    if (!Store(d->fields_.IndicatorGap, value))
        return;
    d->GeometryChanged();
    d->Invalidate();
    emit indicatorGapChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorstring(const QByteArray &value)
{
    // The one setter written five times a second: nothing but a compare when unchanged.
    if (value == d->fields_.Indicatorstring)
        return;
    d->fields_.Indicatorstring = value;
    d->TextChanged();
    NotifyAccessibleTextChanged(this);
    emit indicatorstringChanged(value);
}

void TDUvadaLiquidIndicator::setIndicatorKind(TIAIndicatorKind value)
{
    if (!InEnum("setIndicatorKind", value, ik9segment) || !Store(d->fields_.IndicatorKind, value))
        return;
    d->Invalidate();
    emit indicatorKindChanged(value);
}

void TDUvadaLiquidIndicator::setInnerBevel(TIABevelKind value)
{
    if (!InEnum("setInnerBevel", value, bkNone) || !Store(d->fields_.InnerBevel, value))
        return;
    d->GeometryChanged();
    d->Invalidate();
    emit innerBevelChanged(value);
}

void TDUvadaLiquidIndicator::setOuterBevel(TIABevelKind value)
{
    if (!InEnum("setOuterBevel", value, bkNone) || !Store(d->fields_.OuterBevel, value))
        return;
    d->GeometryChanged();
    d->Invalidate();
    emit outerBevelChanged(value);
}

void TDUvadaLiquidIndicator::setInnerBevelWidth(std::int32_t value)
{
    if (!CountAtLeastOne("setInnerBevelWidth", value) || !Store(d->fields_.InnerBevelWidth, value))
        return;
    d->GeometryChanged();
    d->Invalidate();
    emit innerBevelWidthChanged(value);
}

void TDUvadaLiquidIndicator::setOuterBevelWidth(std::int32_t value)
{
    if (!CountAtLeastOne("setOuterBevelWidth", value) || !Store(d->fields_.OuterBevelWidth, value))
        return;
    d->GeometryChanged();
    d->Invalidate();
    emit outerBevelWidthChanged(value);
}

void TDUvadaLiquidIndicator::setBevelColor(TColor value)
{
    if (d->StoreColor(d->fields_.BevelColor, value, &TDUvadaLiquidIndicator::bevelColorChanged))
        d->Invalidate();
}

void TDUvadaLiquidIndicator::setBackColor(TColor value)
{
    if (d->StoreColor(d->fields_.BackColor, value, &TDUvadaLiquidIndicator::backColorChanged))
        d->Invalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor(TColor value)
{
    if (d->StoreColor(d->fields_.NumberForeColor, value, &TDUvadaLiquidIndicator::numberForeColorChanged))
        d->Invalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor1(TColor value)
{
    if (d->StoreColor(d->fields_.NumberForeColor1, value, &TDUvadaLiquidIndicator::numberForeColor1Changed))
        d->Invalidate();
}

void TDUvadaLiquidIndicator::setNumberBackColor(TColor value)
{
    if (d->StoreColor(d->fields_.NumberBackColor, value, &TDUvadaLiquidIndicator::numberBackColorChanged))
        d->Invalidate();
}

void TDUvadaLiquidIndicator::setBevelColor(const QColor &value)
{
    setBevelColor(DUvada::FromQColor(value));
}

void TDUvadaLiquidIndicator::setBackColor(const QColor &value)
{
    setBackColor(DUvada::FromQColor(value));
}

void TDUvadaLiquidIndicator::setNumberForeColor(const QColor &value)
{
    setNumberForeColor(DUvada::FromQColor(value));
}

void TDUvadaLiquidIndicator::setNumberForeColor1(const QColor &value)
{
    setNumberForeColor1(DUvada::FromQColor(value));
}

void TDUvadaLiquidIndicator::setNumberBackColor(const QColor &value)
{
    setNumberBackColor(DUvada::FromQColor(value));
}

void TDUvadaLiquidIndicator::setIndicatorStyle(TIAIndicatorStyle value)
{
    if (!InEnum("setIndicatorStyle", value, isThick) || !Store(d->fields_.IndicatorStyle, value))
        return;
    d->Invalidate();
    emit indicatorStyleChanged(value);
}

void TDUvadaLiquidIndicator::setMouseAction(TIAMouseAction value)
{
    if (!InEnum("setMouseAction", value, maBoth) || !Store(d->fields_.MouseAction, value))
        return;
    d->Invalidate();
    emit mouseActionChanged(value);
}

void TDUvadaLiquidIndicator::setTransparentMode(TIATransparentMode value)
{
    if (!InEnum("setTransparentMode", value, tmAll) || !Store(d->fields_.TransparentMode, value))
        return;
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    d->Invalidate();
    emit transparentModeChanged(value);
}

// Choosing a scheme writes its five colours, also when it is the current
// one: that undoes colours set one by one since. A form or Designer writes
// the scheme before the colours, so colours set there after it still count.
void TDUvadaLiquidIndicator::setColorScheme(TIAColorScheme value)
{
    if (!InEnum("setColorScheme", value, csVelmor))
        return;
    const bool changed = Store(d->fields_.ColorScheme, value);
    d->ApplyColorScheme(value);
    d->Invalidate();
    if (changed)
        emit colorSchemeChanged(value);
}

// A material is copied and rebuilds even when it is the same picture; its
// signal tells only of a new picture.
void TDUvadaLiquidIndicator::setBackMaterial(const QImage &value)
{
    const bool changed = value != d->fields_.BackMaterial;
    d->fields_.BackMaterial = value;
    d->frame_.PrepareMaterials();
    d->Invalidate();
    if (changed)
        emit backMaterialChanged();
}

void TDUvadaLiquidIndicator::setForeMaterial(const QImage &value)
{
    const bool changed = value != d->fields_.ForeMaterial;
    d->fields_.ForeMaterial = value;
    d->Invalidate();
    if (changed)
        emit foreMaterialChanged();
}

void TDUvadaLiquidIndicator::setBackMaterial(const QPixmap &value)
{
    setBackMaterial(value.toImage());
}

void TDUvadaLiquidIndicator::setForeMaterial(const QPixmap &value)
{
    setForeMaterial(value.toImage());
}

void TDUvadaLiquidIndicator::setMaterialShadowMode(TIAMaterialShadowMode value)
{
    if (!InEnum("setMaterialShadowMode", value, msmNone) || !Store(d->fields_.MaterialShadowMode, value))
        return;
    d->frame_.PrepareMaterials();
    d->Invalidate();
    emit materialShadowModeChanged(value);
}

void TDUvadaLiquidIndicator::setMaterialMode(TIAMaterialMode value)
{
    if (!InEnum("setMaterialMode", value, mmTile) || !Store(d->fields_.MaterialMode, value))
        return;
    d->Invalidate();
    emit materialModeChanged(value);
}

void TDUvadaLiquidIndicator::setForeMaterialMode(TIAMaterialMode value)
{
    if (!InEnum("setForeMaterialMode", value, mmTile) || !Store(d->fields_.ForeMaterialMode, value))
        return;
    d->Invalidate();
    emit foreMaterialModeChanged(value);
}
