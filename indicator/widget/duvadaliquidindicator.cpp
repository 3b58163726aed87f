// The display widget under the names existing programs and forms use: each
// getter, setter and signal is one line onto the display (widgetdisplay.h)
// and its property table (indicatorproperties.h).
#include "duvadaliquidindicator_p.h"

#include "colors.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>

using namespace DUvada;

// Qt assigns the number at run time, during static initialization, so it clashes with no other
// registered event type but cannot serve as a case label. Code in another source file's static
// initializer may still read it as zero, which is QEvent::None.
const QEvent::Type TDUvadaLiquidIndicator::CM_REBUILDFRAME =
    static_cast<QEvent::Type>(QEvent::registerEventType());

// The QWidget base is complete before the private object is built, so that object may use the
// pointer it gets as a QWidget. A subclass is not yet constructed at that point, and its overrides
// are not reached from here.
TDUvadaLiquidIndicator::TDUvadaLiquidIndicator(QWidget *parent)
    : QWidget(parent), d(std::make_unique<TDUvadaLiquidIndicatorPrivate>(this))
{
}

// Defaulted here and not in the class body, because destroying the private object through its
// smart pointer needs the complete type, which the _p.h header supplies.
TDUvadaLiquidIndicator::~TDUvadaLiquidIndicator() = default;

QSize TDUvadaLiquidIndicator::sizeHint() const
{
    // Asked of the frame on each call, but a Qt layout keeps the answer until updateGeometry() is
    // called: a change that alters this size reaches the layout only with that call.
    return d->frame_.RotatedSize();
}

QSize TDUvadaLiquidIndicator::minimumSizeHint() const
{
    // Qt layouts do not shrink the widget below this, unless a minimumSize() is set explicitly or
    // the size policy is Ignored.
    return d->frame_.MinimumSize();
}

// Setters already act in any state, so loading only rebuilds what they left.
void TDUvadaLiquidIndicator::Loaded()
{
    // Set before the calls below, so that whatever reads the flag during them already sees the
    // loaded state.
    d->isLoaded_ = true;
    d->frame_.PrepareMaterials();
    d->UpdateWindowRegion();
    // Comes last, so that what it sets off finds the materials and the window region already
    // brought up to date.
    d->Invalidate();
}

// Turns a property id into the matching signal of the public widget. The value sent is read back
// from the fields, so a caller has to store the new value first; called earlier, it would announce
// the old one.
void TDUvadaLiquidIndicatorPrivate::PropertyChanged(PropertyId id)
{
    using Id = PropertyId;
    // A reference, not a snapshot. With direct connections the slots run inside the emit and may
    // call setters again, so the fields can differ once an emit returns.
    const IndicatorFields &f = fields();
    // There is no default label, so compilers that check enum switches can warn when a new
    // PropertyId has no case. An id without one would emit nothing.
    switch (id) {
    case Id::ColorScheme: emit q->colorSchemeChanged(f.ColorScheme); break;
    case Id::SignNumber: emit q->signNumberChanged(f.SignNumber); break;
    case Id::IndicatorWidth: emit q->indicatorWidthChanged(f.IndicatorWidth); break;
    case Id::IndicatorHeight: emit q->indicatorHeightChanged(f.IndicatorHeight); break;
    case Id::IndicatorAngle: emit q->indicatorAngleChanged(f.IndicatorAngle); break;
    case Id::IndicatorGap: emit q->indicatorGapChanged(f.IndicatorGap); break;
    case Id::Indicatorstring: emit q->indicatorstringChanged(f.Indicatorstring); break;
    case Id::IndicatorKind: emit q->indicatorKindChanged(f.IndicatorKind); break;
    case Id::InnerBevel: emit q->innerBevelChanged(f.InnerBevel); break;
    case Id::OuterBevel: emit q->outerBevelChanged(f.OuterBevel); break;
    case Id::InnerBevelWidth: emit q->innerBevelWidthChanged(f.InnerBevelWidth); break;
    case Id::OuterBevelWidth: emit q->outerBevelWidthChanged(f.OuterBevelWidth); break;
    // The colour signals carry the resolved colour, the same one the ...QColor getters return, and
    // not the stored TColor.
    case Id::BevelColor: emit q->bevelColorChanged(Resolved(f.BevelColor)); break;
    case Id::BackColor: emit q->backColorChanged(Resolved(f.BackColor)); break;
    case Id::NumberForeColor: emit q->numberForeColorChanged(Resolved(f.NumberForeColor)); break;
    case Id::NumberForeColor1: emit q->numberForeColor1Changed(Resolved(f.NumberForeColor1)); break;
    case Id::NumberBackColor: emit q->numberBackColorChanged(Resolved(f.NumberBackColor)); break;
    case Id::IndicatorStyle: emit q->indicatorStyleChanged(f.IndicatorStyle); break;
    case Id::MouseAction: emit q->mouseActionChanged(f.MouseAction); break;
    case Id::TransparentMode: emit q->transparentModeChanged(f.TransparentMode); break;
    // The two material signals carry no image: a listener fetches it with BackMaterial() or
    // BackMaterialPixmap().
    case Id::BackMaterial: emit q->backMaterialChanged(); break;
    case Id::ForeMaterial: emit q->foreMaterialChanged(); break;
    case Id::MaterialShadowMode: emit q->materialShadowModeChanged(f.MaterialShadowMode); break;
    case Id::MaterialMode: emit q->materialModeChanged(f.MaterialMode); break;
    case Id::ForeMaterialMode: emit q->foreMaterialModeChanged(f.ForeMaterialMode); break;
    }
}

// Emits exactly one signal per call and does not compare with the previous state, so calling it
// twice with the same value would signal twice.
void TDUvadaLiquidIndicatorPrivate::HoverChanged(bool hovered)
{
    if (hovered)
        emit q->mouseEntered();
    else
        emit q->mouseExited();
}

// clang-format off
TIAColorScheme TDUvadaLiquidIndicator::ColorScheme() const { return d->fields().ColorScheme; }
std::int32_t TDUvadaLiquidIndicator::SignNumber() const { return d->fields().SignNumber; }
std::int32_t TDUvadaLiquidIndicator::IndicatorWidth() const { return d->fields().IndicatorWidth; }
std::int32_t TDUvadaLiquidIndicator::IndicatorHeight() const { return d->fields().IndicatorHeight; }
std::int32_t TDUvadaLiquidIndicator::IndicatorAngle() const { return d->fields().IndicatorAngle; }
std::int32_t TDUvadaLiquidIndicator::IndicatorGap() const { return d->fields().IndicatorGap; }
// Returns a reference to the display's own field, not a copy: it follows later changes and must
// not outlive the widget. Copy the QByteArray to keep an old text; its data is shared until one
// side is modified.
const QByteArray &TDUvadaLiquidIndicator::Indicatorstring() const { return d->fields().Indicatorstring; }
TIAIndicatorKind TDUvadaLiquidIndicator::IndicatorKind() const { return d->fields().IndicatorKind; }
TIABevelKind TDUvadaLiquidIndicator::InnerBevel() const { return d->fields().InnerBevel; }
TIABevelKind TDUvadaLiquidIndicator::OuterBevel() const { return d->fields().OuterBevel; }
std::int32_t TDUvadaLiquidIndicator::InnerBevelWidth() const { return d->fields().InnerBevelWidth; }
std::int32_t TDUvadaLiquidIndicator::OuterBevelWidth() const { return d->fields().OuterBevelWidth; }
// The colour as stored, unresolved. Use BevelColorQColor() for the colour to show.
TColor TDUvadaLiquidIndicator::BevelColor() const { return d->fields().BevelColor; }
TColor TDUvadaLiquidIndicator::BackColor() const { return d->fields().BackColor; }
TColor TDUvadaLiquidIndicator::NumberForeColor() const { return d->fields().NumberForeColor; }
TColor TDUvadaLiquidIndicator::NumberForeColor1() const { return d->fields().NumberForeColor1; }
TColor TDUvadaLiquidIndicator::NumberBackColor() const { return d->fields().NumberBackColor; }
TIAIndicatorStyle TDUvadaLiquidIndicator::IndicatorStyle() const { return d->fields().IndicatorStyle; }
TIAMouseAction TDUvadaLiquidIndicator::MouseAction() const { return d->fields().MouseAction; }
TIATransparentMode TDUvadaLiquidIndicator::TransparentMode() const { return d->fields().TransparentMode; }
// A reference into the fields, under the same lifetime rule as Indicatorstring().
const QImage &TDUvadaLiquidIndicator::BackMaterial() const { return d->fields().BackMaterial; }
const QImage &TDUvadaLiquidIndicator::ForeMaterial() const { return d->fields().ForeMaterial; }
TIAMaterialShadowMode TDUvadaLiquidIndicator::MaterialShadowMode() const { return d->fields().MaterialShadowMode; }
TIAMaterialMode TDUvadaLiquidIndicator::MaterialMode() const { return d->fields().MaterialMode; }
TIAMaterialMode TDUvadaLiquidIndicator::ForeMaterialMode() const { return d->fields().ForeMaterialMode; }

// Resolved anew on each call from the stored TColor; nothing is cached here.
QColor TDUvadaLiquidIndicator::BevelColorQColor() const { return d->Resolved(d->fields().BevelColor); }
QColor TDUvadaLiquidIndicator::BackColorQColor() const { return d->Resolved(d->fields().BackColor); }
QColor TDUvadaLiquidIndicator::NumberForeColorQColor() const { return d->Resolved(d->fields().NumberForeColor); }
QColor TDUvadaLiquidIndicator::NumberForeColor1QColor() const { return d->Resolved(d->fields().NumberForeColor1); }
QColor TDUvadaLiquidIndicator::NumberBackColorQColor() const { return d->Resolved(d->fields().NumberBackColor); }
// Each call converts the whole image into a new pixmap, so avoid it in loops. Like other QPixmap
// work it belongs on the GUI thread. A null image gives a null pixmap.
QPixmap TDUvadaLiquidIndicator::BackMaterialPixmap() const { return QPixmap::fromImage(d->fields().BackMaterial); }
QPixmap TDUvadaLiquidIndicator::ForeMaterialPixmap() const { return QPixmap::fromImage(d->fields().ForeMaterial); }

// The setters pass the value on unchecked; the template argument alone selects the property. Many
// properties share a type, so a wrong id, say IndicatorHeight in setIndicatorWidth, would still
// compile.
void TDUvadaLiquidIndicator::setColorScheme(TIAColorScheme value) { d->Set<PropertyId::ColorScheme>(value); }
void TDUvadaLiquidIndicator::setSignNumber(std::int32_t value) { d->Set<PropertyId::SignNumber>(value); }
void TDUvadaLiquidIndicator::setIndicatorWidth(std::int32_t value) { d->Set<PropertyId::IndicatorWidth>(value); }
void TDUvadaLiquidIndicator::setIndicatorHeight(std::int32_t value) { d->Set<PropertyId::IndicatorHeight>(value); }
void TDUvadaLiquidIndicator::setIndicatorAngle(std::int32_t value) { d->Set<PropertyId::IndicatorAngle>(value); }
void TDUvadaLiquidIndicator::setIndicatorGap(std::int32_t value) { d->Set<PropertyId::IndicatorGap>(value); }
// The argument may be the very field being set, as in w.setIndicatorstring(w.Indicatorstring()),
// since the getter returns a reference. The material setters share this case.
void TDUvadaLiquidIndicator::setIndicatorstring(const QByteArray &value) { d->Set<PropertyId::Indicatorstring>(value); }
void TDUvadaLiquidIndicator::setIndicatorKind(TIAIndicatorKind value) { d->Set<PropertyId::IndicatorKind>(value); }
void TDUvadaLiquidIndicator::setInnerBevel(TIABevelKind value) { d->Set<PropertyId::InnerBevel>(value); }
void TDUvadaLiquidIndicator::setOuterBevel(TIABevelKind value) { d->Set<PropertyId::OuterBevel>(value); }
void TDUvadaLiquidIndicator::setInnerBevelWidth(std::int32_t value) { d->Set<PropertyId::InnerBevelWidth>(value); }
void TDUvadaLiquidIndicator::setOuterBevelWidth(std::int32_t value) { d->Set<PropertyId::OuterBevelWidth>(value); }
// Both overloads end here: the QColor one converts and then calls this one.
void TDUvadaLiquidIndicator::setBevelColor(TColor value) { d->Set<PropertyId::BevelColor>(value); }
void TDUvadaLiquidIndicator::setBackColor(TColor value) { d->Set<PropertyId::BackColor>(value); }
void TDUvadaLiquidIndicator::setNumberForeColor(TColor value) { d->Set<PropertyId::NumberForeColor>(value); }
void TDUvadaLiquidIndicator::setNumberForeColor1(TColor value) { d->Set<PropertyId::NumberForeColor1>(value); }
void TDUvadaLiquidIndicator::setNumberBackColor(TColor value) { d->Set<PropertyId::NumberBackColor>(value); }
void TDUvadaLiquidIndicator::setIndicatorStyle(TIAIndicatorStyle value) { d->Set<PropertyId::IndicatorStyle>(value); }
void TDUvadaLiquidIndicator::setMouseAction(TIAMouseAction value) { d->Set<PropertyId::MouseAction>(value); }
void TDUvadaLiquidIndicator::setTransparentMode(TIATransparentMode value) { d->Set<PropertyId::TransparentMode>(value); }
void TDUvadaLiquidIndicator::setBackMaterial(const QImage &value) { d->Set<PropertyId::BackMaterial>(value); }
void TDUvadaLiquidIndicator::setForeMaterial(const QImage &value) { d->Set<PropertyId::ForeMaterial>(value); }
void TDUvadaLiquidIndicator::setMaterialShadowMode(TIAMaterialShadowMode value) { d->Set<PropertyId::MaterialShadowMode>(value); }
void TDUvadaLiquidIndicator::setMaterialMode(TIAMaterialMode value) { d->Set<PropertyId::MaterialMode>(value); }
void TDUvadaLiquidIndicator::setForeMaterialMode(TIAMaterialMode value) { d->Set<PropertyId::ForeMaterialMode>(value); }

// The overloads of Designer and the property system go through the virtual setters.
void TDUvadaLiquidIndicator::setBevelColor(const QColor &value) { setBevelColor(FromQColor(value)); }
// FromQColor's result selects the TColor overload, so this does not call itself. A subclass that
// overrides one overload hides the other by name unless it adds a using declaration.
void TDUvadaLiquidIndicator::setBackColor(const QColor &value) { setBackColor(FromQColor(value)); }
void TDUvadaLiquidIndicator::setNumberForeColor(const QColor &value) { setNumberForeColor(FromQColor(value)); }
void TDUvadaLiquidIndicator::setNumberForeColor1(const QColor &value) { setNumberForeColor1(FromQColor(value)); }
void TDUvadaLiquidIndicator::setNumberBackColor(const QColor &value) { setNumberBackColor(FromQColor(value)); }
// A null pixmap becomes a null image, which is passed on like any other value.
void TDUvadaLiquidIndicator::setBackMaterial(const QPixmap &value) { setBackMaterial(value.toImage()); }
void TDUvadaLiquidIndicator::setForeMaterial(const QPixmap &value) { setForeMaterial(value.toImage()); }
// clang-format on

bool TDUvadaLiquidIndicator::event(QEvent *event)
{
    // The base class goes first: it dispatches to paintEvent, resizeEvent, enterEvent and
    // leaveEvent, so AfterEvent runs once those handlers are done.
    const bool handled = QWidget::event(event);
    // Runs for every event type, CM_REBUILDFRAME included, and whether or not the base handled the
    // event.
    d->AfterEvent(event);
    if (event->type() != CM_REBUILDFRAME)
        return handled;
    // QWidget does not know this registered type and reports it as unhandled, so the result is
    // replaced with true below. Each such event invalidates once.
    d->Invalidate();
    return true;
}

void TDUvadaLiquidIndicator::paintEvent(QPaintEvent *event)
{
    // Qt allows painting on a widget only during its paint event. The painter ends when this
    // function returns, so Paint must not keep a reference to it.
    QPainter painter(this);
    // rect() is the bounding box of the area to repaint and may be larger than it: dirty 10x10
    // squares at (0, 0) and (90, 90) give one rectangle of 100x100.
    d->Paint(painter, event->rect());
}

void TDUvadaLiquidIndicator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Needs no argument: Qt delivers the event after the geometry has changed, so size() already
    // gives the new size.
    d->Resized();
}

void TDUvadaLiquidIndicator::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Only the fact of entering is passed on; the cursor position in the event is not used.
    d->SetHovered(true);
}

void TDUvadaLiquidIndicator::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The counterpart of enterEvent: both feed the same hover state, so an override of either in a
    // subclass should call this class's version to keep the two in step.
    d->SetHovered(false);
}
