/*
 * Registers two display widgets with Qt Designer through one generic entry class. The collection's
 * constructor describes each widget by three strings and two factories, one for form widgets and
 * one for the icon's sample. Designer fetches the entries with customWidgets() and then asks each
 * for its texts, icon, XML and new widgets, which the entry answers from that description. A
 * further widget therefore needs only another append in the constructor.
 */
#include "duvadaliquidindicatorplugin.h"

#include "duvadaliquidindicator.h"
#include "liquidindicator.h"

#include <QIcon>
#include <QPixmap>

#include <memory>
#include <utility>

namespace {

// The icon is the display itself: two cells showing "88", drawn at the
// sizes of Designer's widget box.
QIcon DisplayIcon(const std::function<QWidget *(QSize)> &make)
{
    QIcon icon;
    for (const QSize size : {QSize(22, 22), QSize(32, 32), QSize(48, 48)}) {
        // The sample is asked to be three quarters as high as the icon, in whole pixels: 22 gives
        // 16, 32 gives 24, 48 gives 36. It has no parent, so the unique_ptr deletes it after each
        // size.
        const std::unique_ptr<QWidget> display(make(QSize(size.width(), size.height() * 3 / 4)));
        QPixmap pixmap(size);
        // The display leaves strips above and below; without the fill they would hold undefined
        // pixels.
        pixmap.fill(Qt::transparent);
        // Centres by the height the widget really has: 24 in an icon of 32 starts at 4.
        display->render(&pixmap, QPoint(0, (size.height() - display->height()) / 2));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

DisplayWidgetPlugin::DisplayWidgetPlugin(Entry entry, QObject *parent) : QObject(parent), entry_(std::move(entry))
{
}

QString DisplayWidgetPlugin::name() const
{
    return entry_.className;
}

QString DisplayWidgetPlugin::group() const
{
    return QStringLiteral("Display Widgets");
}

QString DisplayWidgetPlugin::toolTip() const
{
    return entry_.toolTip;
}

QString DisplayWidgetPlugin::whatsThis() const
{
    return QStringLiteral("A row of 7-segment, 9-segment or 5 x 7 dot-matrix cells in bevels, "
                          "in a colour scheme or with textures, turned by any angle.");
}

QString DisplayWidgetPlugin::includeFile() const
{
    return entry_.includeFile;
}

QIcon DisplayWidgetPlugin::icon() const
{
    // Drawn anew on each call, from temporary widgets.
    return DisplayIcon(entry_.iconWidget);
}

bool DisplayWidgetPlugin::isContainer() const
{
    return false;
}

QWidget *DisplayWidgetPlugin::createWidget(QWidget *parent)
{
    // Properties act in any order, as in a compiled form: nothing to load.
    return entry_.create(parent);
}

bool DisplayWidgetPlugin::isInitialized() const
{
    return initialized_;
}

void DisplayWidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    // The form editor is not needed; the flag only lets isInitialized() report that the call took
    // place.
    initialized_ = true;
}

QString DisplayWidgetPlugin::domXml() const
{
    // The class name must match name(), namespace included, for Designer to tie the XML to this
    // entry.
    return QStringLiteral(R"(<ui language="c++">
  <widget class="%1" name="lcd"/>
</ui>)")
        .arg(entry_.className);
}

DUvadaDisplayWidgets::DUvadaDisplayWidgets(QObject *parent) : QObject(parent)
{
    using DUvada::LiquidIndicator;
    using DUvada::TDUvadaLiquidIndicator;
    // The braces fill Entry in its declared order: class name, include file, tool tip, form
    // factory, icon factory. The first three are all strings, so swapping them would still
    // compile.
    widgets_.append(new DisplayWidgetPlugin(
        {QStringLiteral("DUvada::LiquidIndicator"), QStringLiteral("LiquidIndicator"),
         QStringLiteral("Segment display (Qt names)"),
         [](QWidget *parent) { return new LiquidIndicator(parent); },
         [](QSize indicator) {
             auto *display = new LiquidIndicator(2);
             display->setIndicatorWidth(indicator.width());
             display->setIndicatorHeight(indicator.height());
             display->setColorScheme(LiquidIndicator::Plasma);
             display->setInnerBevel(LiquidIndicator::BevelNone);
             display->setOuterBevelWidth(1);
             display->setText(QStringLiteral("88"));
             return display;
         }},
        this));
    widgets_.append(new DisplayWidgetPlugin(
        {QStringLiteral("DUvada::TDUvadaLiquidIndicator"), QStringLiteral("duvadaliquidindicator.h"),
         QStringLiteral("Liquid-crystal display"),
         [](QWidget *parent) { return new TDUvadaLiquidIndicator(parent); },
         [](QSize indicator) {
             auto *display = new TDUvadaLiquidIndicator;
             display->setSignNumber(2);
             display->setIndicatorWidth(indicator.width());
             display->setIndicatorHeight(indicator.height());
             display->setInnerBevel(DUvada::bkNone);
             display->setOuterBevelWidth(1);
             display->setIndicatorstring("88");
             return display;
         }},
        this));
}

QList<QDesignerCustomWidgetInterface *> DUvadaDisplayWidgets::customWidgets() const
{
    // The list is copied, but its pointers still belong to this object.
    return widgets_;
}
