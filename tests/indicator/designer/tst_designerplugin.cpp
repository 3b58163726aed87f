// The display widgets in Qt Designer: the plugin loads, offers both classes
// with their icons and makes widgets with the default property values, and
// forms made there compile with uic into widgets that show the forms' values:
// the same frame as the widget set in code or in Designer.
#include "duvadaliquidindicator_p.h"
#include "indicatorinspection.h"
#include "ui_lcdeveryproperty.h"
#include "ui_lcdform.h"
#include "ui_lcdqtform.h"

#include <QPluginLoader>
#include <QSpinBox>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using DUvada::IndicatorState;
using DUvada::TDUvadaLiquidIndicator;

namespace {

using Writes = std::vector<std::pair<const char *, QVariant>>;

// The values lcdeveryproperty.ui stores, in its order.
Writes EveryProperty()
{
    using namespace DUvada;
    return {{"ColorScheme", QVariant::fromValue(csVelmor)},
            {"SignNumber", 6},
            {"IndicatorWidth", 190},
            {"IndicatorHeight", 60},
            {"IndicatorAngle", 300},
            {"IndicatorGap", 3},
            {"Indicatorstring", QByteArray("12:34.5")},
            {"IndicatorKind", QVariant::fromValue(ik9segment)},
            {"InnerBevel", QVariant::fromValue(bkUP)},
            {"OuterBevel", QVariant::fromValue(bkDown)},
            {"InnerBevelWidth", 3},
            {"OuterBevelWidth", 4},
            {"BevelColor", QColor(32, 96, 160)},
            {"BackColor", QColor(0, 0, 160)},
            {"NumberForeColor", QColor(118, 243, 218)},
            {"NumberForeColor1", QColor(255, 255, 0)},
            {"NumberBackColor", QColor(128, 64, 0)},
            {"IndicatorStyle", QVariant::fromValue(isThick)},
            {"MouseAction", QVariant::fromValue(maBoth)},
            {"TransparentMode", QVariant::fromValue(tmBackOnly)},
            {"BackMaterial", QPixmap(":/lcd/glow.png")},
            {"ForeMaterial", QPixmap(":/lcd/mint.png")},
            {"MaterialShadowMode", QVariant::fromValue(msmLight)},
            {"MaterialMode", QVariant::fromValue(mmTile)},
            {"ForeMaterialMode", QVariant::fromValue(mmTile)}};
}

void Write(QWidget &widget, const Writes &writes)
{
    for (const auto &[name, value] : writes)
        QVERIFY2(widget.setProperty(name, value), name);
}

// The plugin's entry of the class, from its collection.
QDesignerCustomWidgetInterface *EntryOf(QPluginLoader &loader, const QString &className)
{
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (!collection)
        return nullptr;
    for (QDesignerCustomWidgetInterface *entry : collection->customWidgets())
        if (entry->name() == className)
            return entry;
    return nullptr;
}

void CompareFrames(const TDUvadaLiquidIndicator &widget, const TDUvadaLiquidIndicator &expected)
{
    QCOMPARE(widget.size(), expected.size());
    QCOMPARE(IndicatorState(widget).frameBitmap(), IndicatorState(expected).frameBitmap());
    QCOMPARE(IndicatorState(widget).clipRegion(), IndicatorState(expected).clipRegion());
    QCOMPARE(widget.mask(), expected.mask());
}

} // namespace

class TestDesignerPlugin : public QObject
{
    Q_OBJECT
private slots:
    void pluginOffersBothClassesWithIcons_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("includeFile");
        QTest::newRow("Qt names") << "DUvada::LiquidIndicator" << "LiquidIndicator";
        QTest::newRow("existing names") << "DUvada::TDUvadaLiquidIndicator" << "duvadaliquidindicator.h";
    }

    void pluginOffersBothClassesWithIcons()
    {
        QFETCH(QString, className);
        QFETCH(QString, includeFile);
        QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN_PATH));
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        QDesignerCustomWidgetInterface *entry = EntryOf(loader, className);
        QVERIFY(entry);
        QCOMPARE(entry->includeFile(), includeFile);
        QCOMPARE(entry->group(), QString("Display Widgets"));
        QVERIFY(entry->domXml().contains(QStringLiteral("class=\"%1\"").arg(className)));
        // An icon of its own: the display drawn, not an empty picture.
        const QImage icon = entry->icon().pixmap(QSize(22, 22)).toImage();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.pixel(11, 11) != icon.pixel(0, 0) || icon.pixel(11, 11) != icon.pixel(5, 11));
        QWidget parent;
        QWidget *widget = entry->createWidget(&parent);
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), className.toLatin1());
        QCOMPARE(widget->size(), QSize(172, 36));
    }

    void pluginMakesADefaultWidget()
    {
        QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN_PATH));
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        auto *plugin = EntryOf(loader, QStringLiteral("DUvada::TDUvadaLiquidIndicator"));
        QVERIFY(plugin);

        // The plugin holds its own copy of the widget: seen, as Designer sees
        // it, through the meta-object.
        QWidget parent;
        QWidget *widget = plugin->createWidget(&parent);
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), "DUvada::TDUvadaLiquidIndicator");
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
            {"BackColor", QColor(0xDD, 0xDD, 0xDD)},
            {"NumberForeColor", QColor(0x36, 0x36, 0x36)},
        };
        for (const auto &property : defaults)
            QVERIFY2(widget->property(property.name) == property.value, property.name);
        QCOMPARE(widget->property("ColorScheme").toInt(), int(DUvada::csSilver));
        QCOMPARE(widget->property("IndicatorKind").toInt(), int(DUvada::ik7segment));
    }

    void formShowsItsValues()
    {
        QWidget form;
        Ui::LcdForm ui;
        ui.setupUi(&form);
        QCOMPARE(ui.lcd->SignNumber(), 5);
        QCOMPARE(ui.lcd->IndicatorGap(), 4);
        QCOMPARE(ui.lcd->Indicatorstring(), QByteArray("12:34"));
        QCOMPARE(ui.lcd->IndicatorKind(), DUvada::ik9segment);
        QCOMPARE(ui.lcd->NumberForeColor(), DUvada::TColor(255u));
        QCOMPARE(ui.lcd->property("NumberForeColor").value<QColor>(), QColor(Qt::red));
        // Untouched properties keep their defaults, and the layout gives the natural size.
        QCOMPARE(ui.lcd->IndicatorWidth(), 172);
        form.show();
        QCoreApplication::processEvents();
        QCOMPARE(ui.lcd->size(), QSize(172, 36));
    }

    // The compiled form, the widget set in code in another order (the scheme
    // before the colours it writes) and Designer's widget show one frame.
    void everyRouteShowsTheSameFrame()
    {
        QWidget form;
        Ui::LcdEveryProperty ui;
        ui.setupUi(&form);
        QVERIFY(!IndicatorState(*ui.lcd).isLoaded());
        QCOMPARE(ui.lcd->size(), ui.lcd->sizeHint()); // 190 x 60 turned by 30 degrees
        QCOMPARE(ui.lcd->BackColor(), DUvada::TColor(0xA00000u));

        Writes writes = EveryProperty();
        Writes reordered(writes.rbegin(), writes.rend());
        // The colours last, after the scheme that would overwrite them.
        std::stable_partition(reordered.begin(), reordered.end(),
                              [](const auto &write) { return !QByteArray(write.first).endsWith("Color") &&
                                                             !QByteArray(write.first).endsWith("Color1"); });
        QWidget inCode;
        auto *coded = new TDUvadaLiquidIndicator(&inCode);
        Write(*coded, reordered);
        CompareFrames(*coded, *ui.lcd);

        QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN_PATH));
        auto *plugin = EntryOf(loader, QStringLiteral("DUvada::TDUvadaLiquidIndicator"));
        QVERIFY(plugin);
        // The plugin's widget is its own copy of the class: compared as shown.
        QWidget designerForm;
        QWidget *designed = plugin->createWidget(&designerForm);
        QVERIFY(designed);
        designed->setGeometry(10, 10, 172, 36);
        Write(*designed, writes);
        QCOMPARE(designed->size(), ui.lcd->size());
        QCOMPARE(designed->mask(), ui.lcd->mask());
        QCOMPARE(designed->grab().toImage(), ui.lcd->grab().toImage());

        // Loading afterwards, as older code does, changes nothing.
        const QImage before = IndicatorState(*ui.lcd).frameBitmap();
        ui.lcd->Loaded();
        QCOMPARE(IndicatorState(*ui.lcd).frameBitmap(), before);
    }

    // A form with the Qt-named class: its values, Designer's signal and slot
    // connection to display(int), and the frame of the same values written to
    // the class with the existing names.
    void qtNamedFormShowsItsValues()
    {
        QWidget form;
        Ui::LcdQtForm ui;
        ui.setupUi(&form);
        QCOMPARE(ui.lcd->signNumber(), 5);
        QCOMPARE(ui.lcd->text(), QStringLiteral("12:34"));
        QCOMPARE(ui.lcd->indicatorKind(), DUvada::LiquidIndicator::Segment9);
        QCOMPARE(ui.lcd->colorScheme(), DUvada::LiquidIndicator::Plasma);
        QCOMPARE(ui.lcd->numberForeColor(), QColor(Qt::red));
        ui.spin->setValue(42);
        QCOMPARE(ui.lcd->text(), QStringLiteral("42"));

        QWidget inCode;
        auto *coded = new TDUvadaLiquidIndicator(&inCode);
        Write(*coded, {{"ColorScheme", QVariant::fromValue(DUvada::csPlasma)},
                       {"SignNumber", 5},
                       {"IndicatorGap", 4},
                       {"Indicatorstring", QByteArray("42")},
                       {"IndicatorKind", QVariant::fromValue(DUvada::ik9segment)},
                       {"OuterBevel", QVariant::fromValue(DUvada::bkNone)},
                       {"NumberForeColor", QColor(Qt::red)}});
        form.show();
        inCode.show();
        QCoreApplication::processEvents();
        QCOMPARE(ui.lcd->size(), coded->size());
        QCOMPARE(DUvada::FrameOf(*ui.lcd).frameBitmap(), IndicatorState(*coded).frameBitmap());
    }
};

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
