// The display widget under Qt's names: each getter, setter and signal is one
// line onto the display (widgetdisplay.h) and its property table
// (indicatorproperties.h); and QLCDNumber's way of showing numbers.
#include "liquidindicator_p.h"

#include "colors.h"
#include "layout.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <limits>
#include <optional>

using namespace DUvada;

// The enumerations are the frame's, value for value.
static_assert(int(LiquidIndicator::Velmor) == csVelmor && int(LiquidIndicator::Plasma) == csPlasma);
// The getters and setters below cast between the two sets of enumerations by number, so a value
// renumbered on one side would quietly pick another kind. The asserts turn that into a compile
// error for the enumerators they name.
static_assert(int(LiquidIndicator::Segment9) == ik9segment && int(LiquidIndicator::Matrix5x7) == ik5x7matrix);
static_assert(int(LiquidIndicator::BevelNone) == bkNone && int(LiquidIndicator::BevelDown) == bkDown);
static_assert(int(LiquidIndicator::Thick) == isThick && int(LiquidIndicator::Thin) == isThin);
static_assert(int(LiquidIndicator::ColorAndWidthEffect) == maBoth && int(LiquidIndicator::WidthEffect) == maWidth);
static_assert(int(LiquidIndicator::AllTransparent) == tmAll && int(LiquidIndicator::BackTransparent) == tmBackOnly);
static_assert(int(LiquidIndicator::ShadowNone) == msmNone && int(LiquidIndicator::ShadowLight) == msmLight);
static_assert(int(LiquidIndicator::Tile) == mmTile);

namespace {

// The most decimals a double has that mean anything.
constexpr int kMostDecimals = std::numeric_limits<double>::max_digits10;

// A number as the display shows it, or nothing when it does not fit `cells`
// cells of the kind: in decimal, with as many decimals as fit, trailing
// zeros dropped.
std::optional<QByteArray> NumberText(double number, std::size_t cells, TIAIndicatorKind kind)
{
    // NaN and the infinities have no decimal digits: they count as not fitting, so checkOverflow()
    // is true for them and display() emits overflow().
    if (!std::isfinite(number))
        return std::nullopt;
    // Measured in cells of the kind, not in characters, the same measure display(const QString &)
    // applies to a text.
    const auto fits = [&](const QByteArray &text) { return CellsNeeded(text.toStdString(), kind) <= cells; };
    // Counts down from 17 decimals, so the first text that fits is the most precise one. Each pass
    // formats the number anew and so rounds it correctly: 9.96 gives "9.96" with two decimals and
    // "10" with one. Given room for 19 characters, 0.1 shows as 0.10000000000000001; with one cell
    // less the pass with 16 decimals gives "0.1".
    for (int decimals = kMostDecimals; decimals >= 0; --decimals) {
        QByteArray text = QByteArray::number(number, 'f', decimals);
        // Zeros are dropped only behind a decimal point. With no decimals there is no point, and
        // 100 would otherwise shrink to 1.
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            // A whole number has lost all its decimals by now: "5.000" became "5." and ends as
            // "5".
            if (text.endsWith('.'))
                text.chop(1);
        }
        // Negative zero, or a small negative number rounded away: -0.04 with one decimal is
        // "-0.0", trimmed to "-0". This has to follow the trimming and come before the fit test,
        // as the sign would take room.
        if (text == "-0")
            text = "0";
        if (fits(text))
            return text;
    }
    // Even the number rounded to a whole one is too wide.
    return std::nullopt;
}

} // namespace

// The QWidget base has to exist before the display is made: the display's constructor already sets
// the widget's attributes, size and size policy and, given a parent, its window shape.
LiquidIndicator::LiquidIndicator(QWidget *parent)
    : QWidget(parent), d(std::make_unique<LiquidIndicatorPrivate>(this))
{
}

LiquidIndicator::LiquidIndicator(int cells, QWidget *parent) : LiquidIndicator(parent)
{
    // Through the setter rather than into the field, so the property table treats the count like
    // any later change.
    setSignNumber(cells);
}

// Defined here because std::unique_ptr needs the complete LiquidIndicatorPrivate to delete it.
LiquidIndicator::~LiquidIndicator() = default;

QSize LiquidIndicator::sizeHint() const
{
    // The size SizeChange() gives the widget, so a layout that grants the hint agrees with the
    // display's own resize.
    return d->frame_.RotatedSize();
}

QSize LiquidIndicator::minimumSizeHint() const
{
    return d->frame_.MinimumSize();
}

bool LiquidIndicator::checkOverflow(double number) const
{
    // The same conversion, cells and kind as display(double), so the answer matches what that call
    // would do, without changing the display.
    return !NumberText(number, std::size_t(d->fields().SignNumber), d->fields().IndicatorKind);
}

bool LiquidIndicator::checkOverflow(int number) const
{
    // The cast picks the double overload; without it this function would call itself without end.
    // A 32-bit int converts to double exactly.
    return checkOverflow(double(number));
}

void LiquidIndicator::display(const QString &text)
{
    setText(text);
    // Judged on the stored Latin-1 text after the setter has run, not on the argument. Unlike a
    // number, a text that is too long still goes to the setter, and the signal is sent on each
    // such call, even when the text is the same as before.
    if (CellsNeeded(d->fields().Indicatorstring.toStdString(), d->fields().IndicatorKind) >
        std::size_t(d->fields().SignNumber))
        emit overflow();
}

void LiquidIndicator::display(int number)
{
    display(double(number));
}

void LiquidIndicator::display(double number)
{
    const std::optional<QByteArray> text =
        NumberText(number, std::size_t(d->fields().SignNumber), d->fields().IndicatorKind);
    if (!text) {
        // The display keeps its previous text.
        emit overflow();
        return;
    }
    setText(QString::fromLatin1(*text));
}

// Also reached without a setter call: from a colour scheme, a palette change or a resize. Widening
// the widget from 100 to 120 at angle 0 stores the width, marks the frame stale and then arrives
// here, so a slot of the signal already reads 120.
void LiquidIndicatorPrivate::PropertyChanged(PropertyId id)
{
    // The signal of each property of the table, carrying the getter's value.
    switch (id) {
// One case for each row of the table. A new row needs no edit here, but the class must have a
// getter with the row's qt name and a signal of that name with "Changed" added.
#define DUVADA_EMIT_CHANGED(field, qt, Type, init, check, effects) \
    case PropertyId::field:                                        \
        emit q->qt##Changed(q->qt());                              \
        break;
        DUVADA_INDICATOR_PROPERTIES(DUVADA_EMIT_CHANGED)
#undef DUVADA_EMIT_CHANGED
    }
}

void LiquidIndicatorPrivate::HoverChanged(bool hovered)
{
    // SetHovered() has already stored the state and asked for a repaint when these signals go out.
    emit q->hoveredChanged(hovered);
    if (hovered)
        emit q->entered();
    else
        emit q->exited();
}

// clang-format off
LiquidIndicator::ColorScheme LiquidIndicator::colorScheme() const { return ColorScheme(d->fields().ColorScheme); }
int LiquidIndicator::signNumber() const { return d->fields().SignNumber; }
// Width and height are those of the unturned indicator: at 90 degrees, a widget resized to 40 by
// 100 reports a width of 100 and a height of 40.
int LiquidIndicator::indicatorWidth() const { return d->fields().IndicatorWidth; }
int LiquidIndicator::indicatorHeight() const { return d->fields().IndicatorHeight; }
int LiquidIndicator::indicatorAngle() const { return d->fields().IndicatorAngle; }
int LiquidIndicator::indicatorGap() const { return d->fields().IndicatorGap; }
QString LiquidIndicator::text() const { return QString::fromLatin1(d->fields().Indicatorstring); }
LiquidIndicator::IndicatorKind LiquidIndicator::indicatorKind() const { return IndicatorKind(d->fields().IndicatorKind); }
LiquidIndicator::BevelKind LiquidIndicator::innerBevel() const { return BevelKind(d->fields().InnerBevel); }
LiquidIndicator::BevelKind LiquidIndicator::outerBevel() const { return BevelKind(d->fields().OuterBevel); }
int LiquidIndicator::innerBevelWidth() const { return d->fields().InnerBevelWidth; }
int LiquidIndicator::outerBevelWidth() const { return d->fields().OuterBevelWidth; }
// Colours are read resolved against the palette, so a system colour may change here with no setter
// called; PaletteChanged() then sends the property's signal.
QColor LiquidIndicator::bevelColor() const { return d->Resolved(d->fields().BevelColor); }
QColor LiquidIndicator::backColor() const { return d->Resolved(d->fields().BackColor); }
QColor LiquidIndicator::numberForeColor() const { return d->Resolved(d->fields().NumberForeColor); }
QColor LiquidIndicator::numberForeColor1() const { return d->Resolved(d->fields().NumberForeColor1); }
QColor LiquidIndicator::numberBackColor() const { return d->Resolved(d->fields().NumberBackColor); }
LiquidIndicator::IndicatorStyle LiquidIndicator::indicatorStyle() const { return IndicatorStyle(d->fields().IndicatorStyle); }
LiquidIndicator::MouseAction LiquidIndicator::mouseAction() const { return MouseAction(d->fields().MouseAction); }
LiquidIndicator::TransparentMode LiquidIndicator::transparentMode() const { return TransparentMode(d->fields().TransparentMode); }
// Materials are kept as images, so each call converts one into a new pixmap; callers that need it
// often should hold on to the result.
QPixmap LiquidIndicator::backMaterial() const { return QPixmap::fromImage(d->fields().BackMaterial); }
QPixmap LiquidIndicator::foreMaterial() const { return QPixmap::fromImage(d->fields().ForeMaterial); }
LiquidIndicator::MaterialShadowMode LiquidIndicator::materialShadowMode() const { return MaterialShadowMode(d->fields().MaterialShadowMode); }
LiquidIndicator::MaterialMode LiquidIndicator::materialMode() const { return MaterialMode(d->fields().MaterialMode); }
LiquidIndicator::MaterialMode LiquidIndicator::foreMaterialMode() const { return MaterialMode(d->fields().ForeMaterialMode); }
bool LiquidIndicator::isHovered() const { return d->isHovered(); }

// Enumerations go to the table as the numbers that arrived, checked there.
void LiquidIndicator::setColorScheme(ColorScheme value) { d->Set<PropertyId::ColorScheme>(int(value)); }
void LiquidIndicator::setSignNumber(int value) { d->Set<PropertyId::SignNumber>(value); }
void LiquidIndicator::setIndicatorWidth(int value) { d->Set<PropertyId::IndicatorWidth>(value); }
void LiquidIndicator::setIndicatorHeight(int value) { d->Set<PropertyId::IndicatorHeight>(value); }
void LiquidIndicator::setIndicatorAngle(int value) { d->Set<PropertyId::IndicatorAngle>(value); }
void LiquidIndicator::setIndicatorGap(int value) { d->Set<PropertyId::IndicatorGap>(value); }
// Characters outside Latin-1 are lost here, so text() may differ from what was passed in.
void LiquidIndicator::setText(const QString &value) { d->Set<PropertyId::Indicatorstring>(value.toLatin1()); }
void LiquidIndicator::setIndicatorKind(IndicatorKind value) { d->Set<PropertyId::IndicatorKind>(int(value)); }
void LiquidIndicator::setInnerBevel(BevelKind value) { d->Set<PropertyId::InnerBevel>(int(value)); }
void LiquidIndicator::setOuterBevel(BevelKind value) { d->Set<PropertyId::OuterBevel>(int(value)); }
void LiquidIndicator::setInnerBevelWidth(int value) { d->Set<PropertyId::InnerBevelWidth>(value); }
void LiquidIndicator::setOuterBevelWidth(int value) { d->Set<PropertyId::OuterBevelWidth>(value); }
void LiquidIndicator::setBevelColor(const QColor &value) { d->Set<PropertyId::BevelColor>(FromQColor(value)); }
void LiquidIndicator::setBackColor(const QColor &value) { d->Set<PropertyId::BackColor>(FromQColor(value)); }
void LiquidIndicator::setNumberForeColor(const QColor &value) { d->Set<PropertyId::NumberForeColor>(FromQColor(value)); }
void LiquidIndicator::setNumberForeColor1(const QColor &value) { d->Set<PropertyId::NumberForeColor1>(FromQColor(value)); }
void LiquidIndicator::setNumberBackColor(const QColor &value) { d->Set<PropertyId::NumberBackColor>(FromQColor(value)); }
void LiquidIndicator::setIndicatorStyle(IndicatorStyle value) { d->Set<PropertyId::IndicatorStyle>(int(value)); }
void LiquidIndicator::setMouseAction(MouseAction value) { d->Set<PropertyId::MouseAction>(int(value)); }
void LiquidIndicator::setTransparentMode(TransparentMode value) { d->Set<PropertyId::TransparentMode>(int(value)); }
void LiquidIndicator::setBackMaterial(const QPixmap &value) { d->Set<PropertyId::BackMaterial>(value.toImage()); }
void LiquidIndicator::setForeMaterial(const QPixmap &value) { d->Set<PropertyId::ForeMaterial>(value.toImage()); }
void LiquidIndicator::setMaterialShadowMode(MaterialShadowMode value) { d->Set<PropertyId::MaterialShadowMode>(int(value)); }
void LiquidIndicator::setMaterialMode(MaterialMode value) { d->Set<PropertyId::MaterialMode>(int(value)); }
void LiquidIndicator::setForeMaterialMode(MaterialMode value) { d->Set<PropertyId::ForeMaterialMode>(int(value)); }
// clang-format on

bool LiquidIndicator::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    d->AfterEvent(event);
    return handled;
}

void LiquidIndicator::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Reading the picture rebuilds a stale frame, so several property changes before a paint can
    // share one rebuild.
    d->Paint(painter, event->rect());
}

void LiquidIndicator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At an angle such as 45 degrees this resizes the widget back from inside its own resize
    // event. The nested event asks for the size the widget already has, for which Qt sends no
    // further event, so the recursion ends.
    d->Resized();
}

void LiquidIndicator::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Marks the frame stale whatever the mouse action is. The signals go out from inside this
    // call, after the base class is done with the event.
    d->SetHovered(true);
}

void LiquidIndicator::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    d->SetHovered(false);
}
