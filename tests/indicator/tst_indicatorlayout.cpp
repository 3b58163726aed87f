// The display widget in Qt's layouts: its natural size, its minimum, and the
// resize rule when a layout stretches it.
#include "duvadaliquidindicator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <memory>

using DUvada::TDUvadaLiquidIndicator;

namespace {

// A window with a label beside the display, in a box or a grid layout.
struct LaidOutIndicator {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TDUvadaLiquidIndicator *widget = new TDUvadaLiquidIndicator;

    LaidOutIndicator(bool grid, int angle)
    {
        widget->setIndicatorWidth(193);
        widget->setIndicatorHeight(65);
        widget->setIndicatorAngle(angle);
        widget->setIndicatorstring("12:34");
        auto *label = new QLabel("Lap");
        if (grid) {
            auto *layout = new QGridLayout(window.get());
            layout->addWidget(label, 0, 0);
            layout->addWidget(widget, 1, 1);
        } else {
            auto *layout = new QHBoxLayout(window.get());
            layout->addWidget(label);
            layout->addWidget(widget);
        }
        widget->Loaded();
        window->show();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestIndicatorLayout : public QObject
{
    Q_OBJECT
private slots:
    void naturalSize_data();
    void naturalSize();
    void minimumNeverAboveNatural();
    void inLayout_data();
    void inLayout();
    void layoutFollowsProperties();
};

void TestIndicatorLayout::naturalSize_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<bool>("fixed");
    // Margins: two 2-pixel bevels and the 2-pixel gap on each side, 10 cells.
    QTest::newRow("flat") << 0 << QSize(193, 65) << QSize(22, 13) << false;
    QTest::newRow("half turn") << 1800 << QSize(193, 65) << QSize(22, 13) << false;
    QTest::newRow("quarter turn") << 900 << QSize(65, 193) << QSize(13, 22) << false;
    QTest::newRow("quarter turn back") << -900 << QSize(65, 193) << QSize(13, 22) << false;
    // (193 + 65) x 0.7071: the widget keeps the turned size.
    QTest::newRow("45 degrees") << 450 << QSize(182, 182) << QSize(182, 182) << true;
}

void TestIndicatorLayout::naturalSize()
{
    QFETCH(int, angle);
    QFETCH(QSize, natural);
    QFETCH(QSize, least);
    QFETCH(bool, fixed);
    // Set in code and never loaded: the hints follow the stored properties.
    TDUvadaLiquidIndicator widget;
    widget.setIndicatorWidth(193);
    widget.setIndicatorHeight(65);
    widget.setIndicatorAngle(angle);
    QCOMPARE(widget.sizeHint(), natural);
    QCOMPARE(widget.minimumSizeHint(), least);
    const QSizePolicy::Policy expected = fixed ? QSizePolicy::Fixed : QSizePolicy::Preferred;
    QCOMPARE(widget.sizePolicy().horizontalPolicy(), expected);
    QCOMPARE(widget.sizePolicy().verticalPolicy(), expected);
}

void TestIndicatorLayout::minimumNeverAboveNatural()
{
    TDUvadaLiquidIndicator widget;
    widget.setIndicatorWidth(5);
    widget.setIndicatorHeight(3);
    QCOMPARE(widget.minimumSizeHint(), QSize(5, 3));
    widget.setIndicatorGap(100); // margins far beyond both sides
    QCOMPARE(widget.minimumSizeHint(), QSize(5, 3));
}

void TestIndicatorLayout::inLayout_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("angle");
    for (const bool grid : {false, true})
        for (const int angle : {0, 900, 450})
            QTest::addRow("%s, angle %d", grid ? "grid" : "box", angle) << grid << angle;
}

// Laid out, the widget takes its natural size; stretched, it follows the
// resize rule: the indicator takes the widget's size at multiples of 90
// degrees, and the widget keeps its turned size at other angles.
void TestIndicatorLayout::inLayout()
{
    QFETCH(bool, grid);
    QFETCH(int, angle);
    LaidOutIndicator laid(grid, angle);
    TDUvadaLiquidIndicator *widget = laid.widget;
    const QSize natural = widget->sizeHint();
    QCOMPARE(widget->size(), natural);
    QCOMPARE(widget->IndicatorWidth(), 193);
    QCOMPARE(widget->IndicatorHeight(), 65);

    laid.window->resize(laid.window->size() + QSize(150, 80));
    QCoreApplication::processEvents();
    if (angle == 450) {
        QCOMPARE(widget->size(), natural);
        QCOMPARE(widget->IndicatorWidth(), 193);
    } else {
        QVERIFY(widget->size() != natural); // stretched, as far as the layout shares the room
        const QSize indicator = angle == 900 ? widget->size().transposed() : widget->size();
        QCOMPARE(QSize(widget->IndicatorWidth(), widget->IndicatorHeight()), indicator);
    }
}

// A property that changes the natural size asks the layout again.
void TestIndicatorLayout::layoutFollowsProperties()
{
    LaidOutIndicator laid(false, 0);
    laid.widget->setIndicatorAngle(900);
    QCoreApplication::processEvents();
    QVERIFY(laid.window->sizeHint().height() > 193);
    laid.window->adjustSize();
    QCoreApplication::processEvents();
    QCOMPARE(laid.widget->size(), QSize(65, 193));
    QCOMPARE(laid.widget->IndicatorWidth(), 193);
    QCOMPARE(laid.widget->IndicatorHeight(), 65);
}

QTEST_MAIN(TestIndicatorLayout)
#include "tst_indicatorlayout.moc"
