#include "duvadaliquidindicatorplugin.h"

#include "duvadaliquidindicator.h"

#include <QIcon>

using DUvada::TDUvadaLiquidIndicator;

TDUvadaLiquidIndicatorPlugin::TDUvadaLiquidIndicatorPlugin(QObject *parent) : QObject(parent) {}

QString TDUvadaLiquidIndicatorPlugin::name() const
{
    return QStringLiteral("DUvada::TDUvadaLiquidIndicator");
}

QString TDUvadaLiquidIndicatorPlugin::group() const
{
    return QStringLiteral("Display Widgets");
}

QString TDUvadaLiquidIndicatorPlugin::toolTip() const
{
    return QStringLiteral("Liquid-crystal display");
}

QString TDUvadaLiquidIndicatorPlugin::whatsThis() const
{
    return QStringLiteral("A row of 7-segment, 9-segment or 5 x 7 dot-matrix cells in bevels, "
                          "in a colour scheme or with textures, turned by any angle.");
}

QString TDUvadaLiquidIndicatorPlugin::includeFile() const
{
    return QStringLiteral("duvadaliquidindicator.h");
}

QIcon TDUvadaLiquidIndicatorPlugin::icon() const
{
    return {};
}

bool TDUvadaLiquidIndicatorPlugin::isContainer() const
{
    return false;
}

QWidget *TDUvadaLiquidIndicatorPlugin::createWidget(QWidget *parent)
{
    // Properties act in any order, as in a compiled form: nothing to load.
    return new TDUvadaLiquidIndicator(parent);
}

bool TDUvadaLiquidIndicatorPlugin::isInitialized() const
{
    return initialized_;
}

void TDUvadaLiquidIndicatorPlugin::initialize(QDesignerFormEditorInterface *)
{
    initialized_ = true;
}

QString TDUvadaLiquidIndicatorPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
  <widget class="DUvada::TDUvadaLiquidIndicator" name="lcd"/>
</ui>)");
}
