// Construction, loading and the property setters of the display widget.
#include "duvadaliquidindicator.h"

#include "indicatoraccessible.h"

#include <QCoreApplication>

#include <array>

using namespace Indicator;

namespace {

struct SchemeColors {
    Platform::TColor BackColor;
    Platform::TColor BevelColor;
    Platform::TColor NumberBackColor;
    Platform::TColor NumberForeColor;
    Platform::TColor NumberForeColor1;
};

// Indexed by TIAColorScheme.
constexpr std::array<SchemeColors, 7> kSchemes{{
    {0xDDDDDD, 0xDDDDDD, 0xD3D3D3, 0x363636, 0x0000FF}, // csSilver
    {0x000000, 0xDDDDDD, 0x363636, 0xDDDDDD, 0x0000FF}, // csInvSilver
    {0xFFFFFF, 0xDDDDDD, 0xFFFFFF, 0x000000, 0x0000FF}, // csWhite
    {0x000000, 0x808080, 0x000000, 0xFFFFFF, 0x0080FF}, // csBlack
    {0x000080, 0x000080, 0x400080, 0x48BFFF, 0x80FFFF}, // csPlasma
    {0x48BFFF, 0x48BFFF, 0x57A3F7, 0x000080, 0x2747FC}, // csInvPlasma
    {0xA00000, 0xA00000, 0x804000, 0xDAF376, 0x00FFFF}, // csVelmor
}};

// Enumerations arrive through the property system as plain integers too.
template <typename Enum> bool InEnum(Enum value, Enum last)
{
    return static_cast<unsigned>(value) <= static_cast<unsigned>(last);
}

// Stores a guarded value; true when it changed.
template <typename T> bool Store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

const QEvent::Type TDUvadaLiquidIndicator::CM_REBUILDFRAME =
    static_cast<QEvent::Type>(QEvent::registerEventType());

TDUvadaLiquidIndicator::TDUvadaLiquidIndicator(QWidget *parent) : QWidget(parent)
{
    InstallAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent); // tmNone: the frame covers every pixel
    setMaximumSize(kMaxSide, kMaxSide);
    resize(fields_.IndicatorWidth, fields_.IndicatorHeight);
    UpdateWindowRegion();
    RebuildFrame();
}

void TDUvadaLiquidIndicator::Loaded()
{
    isLoaded_ = true;
    PrepareMaterials();
    UpdateWindowRegion();
    RebuildFrame();
    update();
}

void TDUvadaLiquidIndicator::RebuildAndInvalidate()
{
    RebuildFrame();
    update();
}

void TDUvadaLiquidIndicator::PostRebuildFrame()
{
    QCoreApplication::postEvent(this, new QEvent(CM_REBUILDFRAME));
}

void TDUvadaLiquidIndicator::PrepareMaterials()
{
    shaded_ = Indicator::PrepareMaterials(fields_.BackMaterial, fields_.MaterialShadowMode);
}

void TDUvadaLiquidIndicator::ApplyColorScheme(TIAColorScheme scheme)
{
    const SchemeColors &colors = kSchemes[scheme];
    fields_.BackColor = colors.BackColor;
    fields_.BevelColor = colors.BevelColor;
    fields_.NumberBackColor = colors.NumberBackColor;
    fields_.NumberForeColor = colors.NumberForeColor;
    fields_.NumberForeColor1 = colors.NumberForeColor1;
}

void TDUvadaLiquidIndicator::setSignNumber(std::int32_t value)
{
    if (value <= 0 || !Store(fields_.SignNumber, value))
        return;
    if (Active()) {
        UpdateWindowRegion();
        RebuildAndInvalidate();
    }
}

void TDUvadaLiquidIndicator::setIndicatorWidth(std::int32_t value)
{
    if (value <= 0 || !Store(fields_.IndicatorWidth, value))
        return;
    if (Active())
        SizeChange();
}

void TDUvadaLiquidIndicator::setIndicatorHeight(std::int32_t value)
{
    if (value <= 0 || !Store(fields_.IndicatorHeight, value))
        return;
    if (Active())
        SizeChange();
}

void TDUvadaLiquidIndicator::setIndicatorAngle(std::int32_t value)
{
    if (Store(fields_.IndicatorAngle, value) && Active())
        AngleChange();
}

void TDUvadaLiquidIndicator::setIndicatorGap(std::int32_t value)
{
    if (Store(fields_.IndicatorGap, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setIndicatorstring(const QByteArray &value)
{
    // The one setter written five times a second: nothing but a compare when unchanged.
    if (value == fields_.Indicatorstring)
        return;
    fields_.Indicatorstring = value;
    RebuildAndInvalidate();
    NotifyAccessibleTextChanged(this);
}

void TDUvadaLiquidIndicator::setIndicatorKind(TIAIndicatorKind value)
{
    if (InEnum(value, ik9segment) && Store(fields_.IndicatorKind, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setInnerBevel(TIABevelKind value)
{
    if (InEnum(value, bkNone) && Store(fields_.InnerBevel, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setOuterBevel(TIABevelKind value)
{
    if (InEnum(value, bkNone) && Store(fields_.OuterBevel, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setInnerBevelWidth(std::int32_t value)
{
    if (value > 0 && Store(fields_.InnerBevelWidth, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setOuterBevelWidth(std::int32_t value)
{
    if (value > 0 && Store(fields_.OuterBevelWidth, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setBevelColor(TColor value)
{
    if (Store(fields_.BevelColor, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setBackColor(TColor value)
{
    if (Store(fields_.BackColor, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor(TColor value)
{
    if (Store(fields_.NumberForeColor, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor1(TColor value)
{
    if (Store(fields_.NumberForeColor1, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberBackColor(TColor value)
{
    if (Store(fields_.NumberBackColor, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setIndicatorStyle(TIAIndicatorStyle value)
{
    if (InEnum(value, isThick) && Store(fields_.IndicatorStyle, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMouseAction(TIAMouseAction value)
{
    if (InEnum(value, maBoth) && Store(fields_.MouseAction, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setTransparentMode(TIATransparentMode value)
{
    if (!InEnum(value, tmAll) || !Store(fields_.TransparentMode, value))
        return;
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setColorScheme(TIAColorScheme value)
{
    // Never rejected: choosing the current scheme again restores its colours.
    if (!InEnum(value, csVelmor))
        return;
    fields_.ColorScheme = value;
    if (Active()) {
        ApplyColorScheme(value);
        PostRebuildFrame();
    }
}

void TDUvadaLiquidIndicator::setBackMaterial(const QImage &value)
{
    fields_.BackMaterial = value;
    PrepareMaterials();
    RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setForeMaterial(const QImage &value)
{
    fields_.ForeMaterial = value;
    RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMaterialShadowMode(TIAMaterialShadowMode value)
{
    if (!InEnum(value, msmNone) || !Store(fields_.MaterialShadowMode, value))
        return;
    PrepareMaterials();
    RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMaterialMode(TIAMaterialMode value)
{
    if (InEnum(value, mmTile) && Store(fields_.MaterialMode, value))
        RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setForeMaterialMode(TIAMaterialMode value)
{
    if (InEnum(value, mmTile) && Store(fields_.ForeMaterialMode, value))
        RebuildAndInvalidate();
}
