// The display widget in Qt Designer: the plugin loads and makes a widget with
// the default property values, and a form made there compiles with uic into
// a widget that shows the form's values.
#include "duvadaliquidindicator.h"
#include "ui_lcdform.h"

#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestDesignerPlugin : public QObject
{
    Q_OBJECT
private slots:
    void pluginMakesADefaultWidget()
    {
        QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN_PATH));
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(loader.instance());
        QVERIFY(plugin);
        QCOMPARE(plugin->name(), QString("TDUvadaLiquidIndicator"));
        QCOMPARE(plugin->includeFile(), QString("duvadaliquidindicator.h"));
        QVERIFY(plugin->domXml().contains("class=\"TDUvadaLiquidIndicator\""));

        // The plugin holds its own copy of the widget: seen, as Designer sees
        // it, through the meta-object.
        QWidget parent;
        QWidget *widget = plugin->createWidget(&parent);
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), "TDUvadaLiquidIndicator");
        QCOMPARE(widget->size(), QSize(172, 36));
        const struct {
            const char *name;
            QVariant value;
        } defaults[] = {
            {"SignNumber", 10},
            {"IndicatorWidth", 172},
            {"IndicatorHeight", 36},
            {"IndicatorGap", 2},
            {"Indicatorstring", QByteArray()},
            {"BackColor", 0xDDDDDDu},
            {"NumberForeColor", 0x363636u},
        };
        for (const auto &property : defaults)
            QVERIFY2(widget->property(property.name) == property.value, property.name);
        QCOMPARE(widget->property("ColorScheme").toInt(), int(Indicator::csSilver));
        QCOMPARE(widget->property("IndicatorKind").toInt(), int(Indicator::ik7segment));
    }

    void formShowsItsValues()
    {
        QWidget form;
        Ui::LcdForm ui;
        ui.setupUi(&form);
        QCOMPARE(ui.lcd->SignNumber(), 5);
        QCOMPARE(ui.lcd->IndicatorGap(), 4);
        QCOMPARE(ui.lcd->Indicatorstring(), QByteArray("12:34"));
        QCOMPARE(ui.lcd->IndicatorKind(), Indicator::ik9segment);
        QCOMPARE(ui.lcd->NumberForeColor(), 255u);
        // Untouched properties keep their defaults, and the layout gives the natural size.
        QCOMPARE(ui.lcd->IndicatorWidth(), 172);
        form.show();
        QCoreApplication::processEvents();
        QCOMPARE(ui.lcd->size(), QSize(172, 36));
    }
};

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
