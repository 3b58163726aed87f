// Construction, loading and the property setters of the display widget.
#include "duvadaliquidindicator_p.h"

#include "indicatoraccessible.h"
#include "indicatorlimits.h"

#include <QCoreApplication>

#include <array>

using namespace Indicator;

// Values refused by the setters are reported here at debug level, so a logging rule on this name
// can show or hide them.
Q_LOGGING_CATEGORY(lcDUvadaLiquidIndicator, "duvada.liquidindicator")

namespace {

// The colours a scheme replaces together. They are written 0x00BBGGRR, so 0x0000FF is red and the
// 0x48BFFF of csPlasma is red FF, green BF, blue 48, an amber.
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
template <typename Enum> bool InEnum(const char *setter, Enum value, Enum last)
{
    // One unsigned compare checks both ends: -1 becomes 4294967295 and fails like any value above
    // last. Callers must pass the highest enumerator, so adding one to an enumeration means
    // changing its setter too.
    if (static_cast<unsigned>(value) <= static_cast<unsigned>(last))
        return true;
    qCDebug(lcDUvadaLiquidIndicator).nospace()
        << "TDUvadaLiquidIndicator::" << setter << ": " << static_cast<unsigned>(value)
        << " is no value of the enumeration, ignored";
    return false;
}

// Counts and widths start at 1.
bool AtLeastOne(const char *setter, std::int32_t value)
{
    // Zero and negative values are logged under the setter's name and leave the property as it
    // was.
    if (value > 0)
        return true;
    qCDebug(lcDUvadaLiquidIndicator).nospace()
        << "TDUvadaLiquidIndicator::" << setter << ": " << value << " is below 1, ignored";
    return false;
}

// Stores a guarded value; true when it changed.
template <typename T> bool Store(T &field, const T &value)
{
    // Setters go on to their costly work only on true, so writing 7 over 7 ends here without a
    // rebuild.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// Qt hands out a number no other caller of registerEventType() gets in this process. It is
// assigned during static initialization, so static initializers in other source files must not
// rely on it.
const QEvent::Type TDUvadaLiquidIndicator::CM_REBUILDFRAME =
    static_cast<QEvent::Type>(QEvent::registerEventType());

// The private object is made before the body runs, because the body takes the first size from its
// default fields. It keeps a pointer back to this widget.
TDUvadaLiquidIndicator::TDUvadaLiquidIndicator(QWidget *parent)
    : QWidget(parent), d(std::make_unique<TDUvadaLiquidIndicatorPrivate>(this))
{
    InstallAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent); // tmNone: the frame covers every pixel
    // Set before the first resize, so that resize is already bound by the limit.
    setMaximumSize(kMaxSide, kMaxSide);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    resize(d->fields_.IndicatorWidth, d->fields_.IndicatorHeight);
    d->UpdateWindowRegion();
    d->RebuildFrame();
}

// Defaulted here and not in the header, where the private class is only declared: unique_ptr needs
// the complete type to delete it.
TDUvadaLiquidIndicator::~TDUvadaLiquidIndicator() = default;

QSize TDUvadaLiquidIndicator::sizeHint() const
{
    return d->RotatedWidgetSize();
}

QSize TDUvadaLiquidIndicator::minimumSizeHint() const
{
    return d->MinimumWidgetSize();
}

// Takes the steps the setters take singly: materials as after setBackMaterial(), window region as
// after setSignNumber(), then frame and repaint. The flag is set first, so the steps run on a
// widget already marked loaded.
void TDUvadaLiquidIndicator::Loaded()
{
    d->isLoaded_ = true;
    d->PrepareMaterials();
    d->UpdateWindowRegion();
    d->RebuildFrame();
    update();
}

void TDUvadaLiquidIndicatorPrivate::RebuildAndInvalidate()
{
    RebuildFrame();
    // update() only schedules a paint, and Qt merges requests, so several setters in a row lead to
    // one paint event.
    q->update();
}

void TDUvadaLiquidIndicatorPrivate::PostRebuildFrame()
{
    // The event waits for the event loop, so the caller returns before it is handled. Qt owns a
    // posted event and deletes it, hence the plain new; an event still waiting when the widget is
    // destroyed is dropped.
    QCoreApplication::postEvent(q, new QEvent(TDUvadaLiquidIndicator::CM_REBUILDFRAME));
}

void TDUvadaLiquidIndicatorPrivate::PrepareMaterials()
{
    // shaded_ derives from the back material and the shadow mode, so a setter of either must call
    // this before rebuilding. The namespace is spelled out because the member of the same name
    // would hide the function.
    shaded_ = Indicator::PrepareMaterials(fields_.BackMaterial, fields_.MaterialShadowMode);
}

// Writes the fields directly instead of through the colour setters, which would rebuild the frame
// for each colour. The index is not checked here: the caller must have passed the value through
// InEnum().
void TDUvadaLiquidIndicatorPrivate::ApplyColorScheme(TIAColorScheme scheme)
{
    const SchemeColors &colors = kSchemes[scheme];
    fields_.BackColor = colors.BackColor;
    fields_.BevelColor = colors.BevelColor;
    fields_.NumberBackColor = colors.NumberBackColor;
    fields_.NumberForeColor = colors.NumberForeColor;
    fields_.NumberForeColor1 = colors.NumberForeColor1;
}

TIAColorScheme TDUvadaLiquidIndicator::ColorScheme() const
{
    // The scheme last chosen, even if single colours have been set since; the colour setters do
    // not touch it.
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
    // A reference to the stored text, which the next setIndicatorstring() changes; copy it to keep
    // the old one.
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
Platform::TColor TDUvadaLiquidIndicator::BevelColor() const
{
    return d->fields_.BevelColor;
}
Platform::TColor TDUvadaLiquidIndicator::BackColor() const
{
    return d->fields_.BackColor;
}
Platform::TColor TDUvadaLiquidIndicator::NumberForeColor() const
{
    return d->fields_.NumberForeColor;
}
Platform::TColor TDUvadaLiquidIndicator::NumberForeColor1() const
{
    return d->fields_.NumberForeColor1;
}
Platform::TColor TDUvadaLiquidIndicator::NumberBackColor() const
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
    // The picture as it was set; the version prepared with the shadow mode is kept apart in
    // shaded_.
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

const TDUvadaLiquidIndicator::TMouseInOutEvent &TDUvadaLiquidIndicator::onMouseEnter() const
{
    return d->onMouseEnter_;
}

const TDUvadaLiquidIndicator::TMouseInOutEvent &TDUvadaLiquidIndicator::onMouseExit() const
{
    return d->onMouseExit_;
}

void TDUvadaLiquidIndicator::setOnMouseEnter(TMouseInOutEvent handler)
{
    // There is one handler for entering: a new one replaces the old.
    d->onMouseEnter_ = std::move(handler);
}

void TDUvadaLiquidIndicator::setOnMouseExit(TMouseInOutEvent handler)
{
    d->onMouseExit_ = std::move(handler);
}

void TDUvadaLiquidIndicator::setSignNumber(std::int32_t value)
{
    // The order matters: a value that fails the check must never reach Store(), which would write
    // it. Thus 0 is logged and refused, while the current number returns silently.
    if (!AtLeastOne("setSignNumber", value) || !Store(d->fields_.SignNumber, value))
        return;
    // Called whether or not the display is active; only the work below depends on Active().
    d->GeometryChanged();
    if (d->Active()) {
        d->UpdateWindowRegion();
        d->RebuildAndInvalidate();
    }
}

void TDUvadaLiquidIndicator::setIndicatorWidth(std::int32_t value)
{
    if (!AtLeastOne("setIndicatorWidth", value) || !Store(d->fields_.IndicatorWidth, value))
        return;
    d->GeometryChanged();
    // A new width goes through SizeChange() instead of a plain rebuild, as does a new height.
    if (d->Active())
        d->SizeChange();
}

void TDUvadaLiquidIndicator::setIndicatorHeight(std::int32_t value)
{
    if (!AtLeastOne("setIndicatorHeight", value) || !Store(d->fields_.IndicatorHeight, value))
        return;
    d->GeometryChanged();
    if (d->Active())
        d->SizeChange();
}

void TDUvadaLiquidIndicator::setIndicatorAngle(std::int32_t value)
{
    // Any angle is accepted and stored as given, negative or beyond a full turn. 10 and 370
    // therefore count as different values, and going from one to the other does the full work.
    if (!Store(d->fields_.IndicatorAngle, value))
        return;
    d->GeometryChanged();
    if (d->Active())
        d->AngleChange();
}

void TDUvadaLiquidIndicator::setIndicatorGap(std::int32_t value)
{
    // Unlike counts and widths, the gap has no lower bound: 0 and negative values are stored too.
    if (!Store(d->fields_.IndicatorGap, value))
        return;
    d->GeometryChanged();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setIndicatorstring(const QByteArray &value)
{
    // The one setter written five times a second: nothing but a compare when unchanged.
    if (value == d->fields_.Indicatorstring)
        return;
    // Stored before the two calls below, so that both the display and an assistive tool asking
    // back after the notice find the new text. The text is kept whole, even if it is longer than
    // the number of cells.
    d->fields_.Indicatorstring = value;
    d->TextChanged();
    NotifyAccessibleTextChanged(this);
}

void TDUvadaLiquidIndicator::setIndicatorKind(TIAIndicatorKind value)
{
    // GeometryChanged() is left to the setters of cell number, size, angle, gap and bevels; kind,
    // style, colours and materials only need a new frame.
    if (InEnum("setIndicatorKind", value, ik9segment) && Store(d->fields_.IndicatorKind, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setInnerBevel(TIABevelKind value)
{
    if (!InEnum("setInnerBevel", value, bkNone) || !Store(d->fields_.InnerBevel, value))
        return;
    // The kind of a bevel counts as geometry just as its width does.
    d->GeometryChanged();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setOuterBevel(TIABevelKind value)
{
    if (!InEnum("setOuterBevel", value, bkNone) || !Store(d->fields_.OuterBevel, value))
        return;
    d->GeometryChanged();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setInnerBevelWidth(std::int32_t value)
{
    if (!AtLeastOne("setInnerBevelWidth", value) || !Store(d->fields_.InnerBevelWidth, value))
        return;
    d->GeometryChanged();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setOuterBevelWidth(std::int32_t value)
{
    if (!AtLeastOne("setOuterBevelWidth", value) || !Store(d->fields_.OuterBevelWidth, value))
        return;
    d->GeometryChanged();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setBevelColor(TColor value)
{
    // Every value is accepted, since a TColor may also be a system colour constant. The colour
    // lasts until a scheme is applied, which overwrites it.
    if (Store(d->fields_.BevelColor, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setBackColor(TColor value)
{
    if (Store(d->fields_.BackColor, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor(TColor value)
{
    if (Store(d->fields_.NumberForeColor, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberForeColor1(TColor value)
{
    if (Store(d->fields_.NumberForeColor1, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setNumberBackColor(TColor value)
{
    if (Store(d->fields_.NumberBackColor, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setIndicatorStyle(TIAIndicatorStyle value)
{
    if (InEnum("setIndicatorStyle", value, isThick) && Store(d->fields_.IndicatorStyle, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMouseAction(TIAMouseAction value)
{
    if (InEnum("setMouseAction", value, maBoth) && Store(d->fields_.MouseAction, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setTransparentMode(TIATransparentMode value)
{
    if (!InEnum("setTransparentMode", value, tmAll) || !Store(d->fields_.TransparentMode, value))
        return;
    // The attribute promises Qt that each pixel gets painted, so Qt does not clear the background
    // first. In a transparent mode that promise would leave old pixels standing, so it has to
    // follow the mode.
    setAttribute(Qt::WA_OpaquePaintEvent, value == tmNone);
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setColorScheme(TIAColorScheme value)
{
    // Never rejected: choosing the current scheme again restores its colours.
    if (!InEnum("setColorScheme", value, csVelmor))
        return;
    // Kept even while the display is inactive, when the colours themselves stay as they are.
    d->fields_.ColorScheme = value;
    if (d->Active()) {
        // The colours change at once and the frame follows with the posted event. Right after
        // choosing csBlack, NumberForeColor() already returns 0xFFFFFF.
        d->ApplyColorScheme(value);
        d->PostRebuildFrame();
    }
}

void TDUvadaLiquidIndicator::setBackMaterial(const QImage &value)
{
    // There is no compare here, so setting the same picture again repeats all the work. QImage
    // shares its pixels, so storing it copies none until one side is modified.
    d->fields_.BackMaterial = value;
    d->PrepareMaterials();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setForeMaterial(const QImage &value)
{
    // No PrepareMaterials() here, as that reads only the back material and the shadow mode.
    d->fields_.ForeMaterial = value;
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMaterialShadowMode(TIAMaterialShadowMode value)
{
    if (!InEnum("setMaterialShadowMode", value, msmNone) || !Store(d->fields_.MaterialShadowMode, value))
        return;
    // Must precede the rebuild, or shaded_ would still hold the result of the former mode.
    d->PrepareMaterials();
    d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setMaterialMode(TIAMaterialMode value)
{
    // The mode is no input to PrepareMaterials(), so shaded_ stays valid and a rebuild is enough;
    // the same goes for the fore material's mode.
    if (InEnum("setMaterialMode", value, mmTile) && Store(d->fields_.MaterialMode, value))
        d->RebuildAndInvalidate();
}

void TDUvadaLiquidIndicator::setForeMaterialMode(TIAMaterialMode value)
{
    if (InEnum("setForeMaterialMode", value, mmTile) && Store(d->fields_.ForeMaterialMode, value))
        d->RebuildAndInvalidate();
}
