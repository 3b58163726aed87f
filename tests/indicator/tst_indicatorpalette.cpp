// System colours follow the widget's own palette, however it gets one: set
// on the widget, inherited from a parent, from a style sheet, or the
// application's. The frame shows the new colour, the colour reads back as it,
// and its change signal tells of it.
#include "tst_widgethelpers.h"

#include "indicatorinspection.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace DUvada;

namespace {

constexpr QRgb kTextColour = 0xFF0A141E;

enum class Route { Widget, Parent, StyleSheet, Application };

// Gives the widget a palette whose WindowText is kTextColour, by the route.
void GivePalette(Route route, QWidget &parent, QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kTextColour));
    switch (route) {
    case Route::Widget:
        widget.setPalette(palette);
        break;
    case Route::Parent:
        parent.setPalette(palette);
        break;
    case Route::StyleSheet:
        parent.setStyleSheet(QStringLiteral("QWidget { color: rgb(10, 20, 30); }"));
        break;
    case Route::Application:
        QApplication::setPalette(palette);
        break;
    }
    QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestIndicatorPalette : public QObject
{
    Q_OBJECT
private slots:
    void systemColoursFollowTheWidgetsPalette_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("set on the widget") << Route::Widget;
        QTest::newRow("a parent's") << Route::Parent;
        QTest::newRow("a style sheet") << Route::StyleSheet;
        QTest::newRow("the application's") << Route::Application;
    }

    void systemColoursFollowTheWidgetsPalette()
    {
        QFETCH(Route, route);
        const QPalette original = QApplication::palette();
        LoadedIndicator lcd;
        lcd->setIndicatorstring("8");
        lcd->setNumberForeColor(clWindowText);
        lcd->setBackColor(TColor(0x0000FF)); // a plain colour, which no palette changes
        QCoreApplication::processEvents();
        QVERIFY(lcd->NumberForeColorQColor().rgb() != kTextColour);
        QSignalSpy foreChanged(lcd.widget, &TDUvadaLiquidIndicator::numberForeColorChanged);
        QSignalSpy backChanged(lcd.widget, &TDUvadaLiquidIndicator::backColorChanged);

        GivePalette(route, *lcd.parent, *lcd.widget);
        const QColor shown = lcd->NumberForeColorQColor();
        const QImage frame = FrameOf(*lcd).frameBitmap();
        QApplication::setPalette(original);

        QCOMPARE(shown.rgb(), kTextColour);
        QCOMPARE(lcd->NumberForeColor(), clWindowText); // still the system colour
        QCOMPARE(foreChanged.count(), 1);
        QCOMPARE(foreChanged.at(0).at(0).value<QColor>().rgb(), kTextColour);
        QCOMPARE(backChanged.count(), 0);
        // The lit segments of the 8 in the last cell show the colour.
        int lit = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                lit += frame.pixel(x, y) == kTextColour ? 1 : 0;
        QVERIFY(lit > 20);
    }

    // A palette that changes no colour in use sends no signal.
    void anUnrelatedPaletteChangeSendsNothing()
    {
        LoadedIndicator lcd;
        lcd->setNumberForeColor(clWindowText);
        QSignalSpy foreChanged(lcd.widget, &TDUvadaLiquidIndicator::numberForeColorChanged);
        QPalette palette = lcd->palette();
        palette.setColor(QPalette::Highlight, Qt::green);
        lcd->setPalette(palette);
        QCoreApplication::processEvents();
        QCOMPARE(foreChanged.count(), 0);
    }
};

QTEST_MAIN(TestIndicatorPalette)
#include "tst_indicatorpalette.moc"
