// The display widget as a Qt widget: a change signal for every property,
// emitted only on a real change, and the layout told whenever the natural
// size changes.
#include "tst_widgethelpers.h"

#include <QHBoxLayout>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace DUvada;

// Checks that the widget tells others of its changes: listeners through one notify signal per
// property, and the surrounding layout through its size hint. The signal tests read the
// meta-object instead of naming each signal, so a property's declaration alone decides what is
// watched. One test names the colour signals because a scheme changes several colours in one call.
// The layout test puts the widget into a shown window and follows a change from the property to
// the window's minimum size.
class TestIndicatorSignals : public QObject
{
    Q_OBJECT
private slots:
    void everyPropertyNotifies();
    void signalOnlyOnRealChange_data();
    void signalOnlyOnRealChange();
    void schemeSignalsTheColoursItChanges();
    void layoutFollowsTheSizeHint_data();
    void layoutFollowsTheSizeHint();
};

void TestIndicatorSignals::everyPropertyNotifies()
{
    const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
    // Only the widget's own properties are walked, and the failure message is the name of the
    // first one without a signal. A newly added property is covered without a change here.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        QVERIFY2(meta.property(i).hasNotifySignal(), meta.property(i).name());
}

void TestIndicatorSignals::signalOnlyOnRealChange_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    // One for a real change, none for an equal or a refused value. A listener that writes the
    // value back therefore gets no second signal and cannot start a loop.
    QTest::addColumn<int>("emitted");
    QTest::newRow("SignNumber new") << QByteArray("SignNumber") << QVariant(4) << 1;
    QTest::newRow("SignNumber same") << QByteArray("SignNumber") << QVariant(10) << 0;
    QTest::newRow("SignNumber rejected") << QByteArray("SignNumber") << QVariant(0) << 0;
    QTest::newRow("IndicatorWidth new") << QByteArray("IndicatorWidth") << QVariant(300) << 1;
    QTest::newRow("IndicatorHeight rejected") << QByteArray("IndicatorHeight") << QVariant(-1) << 0;
    QTest::newRow("IndicatorAngle new") << QByteArray("IndicatorAngle") << QVariant(-450) << 1;
    QTest::newRow("IndicatorGap same") << QByteArray("IndicatorGap") << QVariant(2) << 0;
    QTest::newRow("Indicatorstring new") << QByteArray("Indicatorstring") << QVariant(QByteArray("12")) << 1;
    QTest::newRow("Indicatorstring same") << QByteArray("Indicatorstring") << QVariant(QByteArray()) << 0;
    QTest::newRow("IndicatorKind new") << QByteArray("IndicatorKind") << QVariant(int(ik5x7matrix)) << 1;
    QTest::newRow("IndicatorKind outside") << QByteArray("IndicatorKind") << QVariant(7) << 0;
    QTest::newRow("OuterBevel new") << QByteArray("OuterBevel") << QVariant(int(bkNone)) << 1;
    QTest::newRow("InnerBevelWidth rejected") << QByteArray("InnerBevelWidth") << QVariant(0) << 0;
    QTest::newRow("OuterBevelWidth new") << QByteArray("OuterBevelWidth") << QVariant(5) << 1;
    QTest::newRow("BackColor new") << QByteArray("BackColor") << QVariant(QColor(Qt::blue)) << 1;
    QTest::newRow("BackColor same") << QByteArray("BackColor") << QVariant(QColor(0xDD, 0xDD, 0xDD)) << 0;
    QTest::newRow("NumberForeColor1 same") << QByteArray("NumberForeColor1") << QVariant(QColor(Qt::red)) << 0;
    QTest::newRow("IndicatorStyle new") << QByteArray("IndicatorStyle") << QVariant(int(isThin)) << 1;
    QTest::newRow("MouseAction outside") << QByteArray("MouseAction") << QVariant(9) << 0;
    QTest::newRow("TransparentMode new") << QByteArray("TransparentMode") << QVariant(int(tmAll)) << 1;
    QTest::newRow("ColorScheme same") << QByteArray("ColorScheme") << QVariant(int(csSilver)) << 0;
    QTest::newRow("ColorScheme new") << QByteArray("ColorScheme") << QVariant(int(csPlasma)) << 1;
    QTest::newRow("ColorScheme outside") << QByteArray("ColorScheme") << QVariant(200) << 0;
    QTest::newRow("MaterialShadowMode same") << QByteArray("MaterialShadowMode") << QVariant(int(msmDark)) << 0;
    QTest::newRow("MaterialMode new") << QByteArray("MaterialMode") << QVariant(int(mmTile)) << 1;
    // A pixmap can be made here because the application object exists before any data function
    // runs. The material properties are written as QPixmap, although the typed setter takes an
    // image.
    QPixmap texture(4, 4);
    texture.fill(Qt::green);
    QTest::newRow("BackMaterial new") << QByteArray("BackMaterial") << QVariant(texture) << 1;
    // Clearing a material that is already empty changes nothing and so must stay silent.
    QTest::newRow("ForeMaterial empty again") << QByteArray("ForeMaterial") << QVariant(QPixmap()) << 0;
}

void TestIndicatorSignals::signalOnlyOnRealChange()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(int, emitted);
    LoadedIndicator indicator;
    const QMetaObject &meta = *indicator->metaObject();
    // The name in the row has to match the declared property exactly: an unknown one gives index
    // -1, an invalid property and no signal to watch.
    const QMetaProperty property = meta.property(meta.indexOfProperty(name.constData()));
    QSignalSpy spy(indicator.widget, property.notifySignal());
    indicator->setProperty(name.constData(), value);
    QCOMPARE(spy.count(), emitted);
    // Some signals carry no argument, and for them only the count is checked. Testing "emitted"
    // first matters, since first() may not be called on an empty spy.
    if (emitted && spy.first().size() == 1)
        QCOMPARE(spy.first().first(), property.read(indicator.widget));
}

// The scheme's colours are written past their setters: their signals still tell.
void TestIndicatorSignals::schemeSignalsTheColoursItChanges()
{
    LoadedIndicator indicator;
    QSignalSpy back(indicator.widget, &TDUvadaLiquidIndicator::backColorChanged);
    QSignalSpy bevel(indicator.widget, &TDUvadaLiquidIndicator::bevelColorChanged);
    QSignalSpy fore1(indicator.widget, &TDUvadaLiquidIndicator::numberForeColor1Changed);
    // Against the default csSilver only some colours differ: the background goes from 0xDDDDDD to
    // black, while the bevel stays 0xDDDDDD and the hover colour 0x0000FF. The two that stay must
    // send nothing.
    indicator->setColorScheme(csInvSilver); // the bevel and hover colours stay
    QCOMPARE(back.count(), 1);
    QCOMPARE(back.first().first().value<QColor>(), QColor(Qt::black));
    QCOMPARE(bevel.count(), 0);
    QCOMPARE(fore1.count(), 0);
}

// Properties that change the natural size tell the layout, which then gives
// the window a new minimum.
void TestIndicatorSignals::layoutFollowsTheSizeHint_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("angle"); // at 45 degrees the minimum is the turned size
    QTest::newRow("SignNumber") << QByteArray("SignNumber") << QVariant(150) << 0;
    // Both sides enter the turned size at 45 degrees: 172 and 36 give about 208 x 0.7071 = 147 a
    // side, and a width of 400 gives about 436 x 0.7071 = 308.
    QTest::newRow("IndicatorWidth") << QByteArray("IndicatorWidth") << QVariant(400) << 450;
    QTest::newRow("IndicatorHeight") << QByteArray("IndicatorHeight") << QVariant(120) << 450;
    QTest::newRow("IndicatorAngle") << QByteArray("IndicatorAngle") << QVariant(450) << 0;
    QTest::newRow("IndicatorGap") << QByteArray("IndicatorGap") << QVariant(20) << 0;
    QTest::newRow("OuterBevelWidth") << QByteArray("OuterBevelWidth") << QVariant(12) << 0;
    QTest::newRow("InnerBevelWidth") << QByteArray("InnerBevelWidth") << QVariant(12) << 0;
    QTest::newRow("OuterBevel") << QByteArray("OuterBevel") << QVariant(int(bkNone)) << 0;
    QTest::newRow("InnerBevel") << QByteArray("InnerBevel") << QVariant(int(bkNone)) << 0;
}

void TestIndicatorSignals::layoutFollowsTheSizeHint()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(int, angle);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Without margins the window's minimum is exactly that of its only widget, so the two can be
    // compared directly.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *lcd = new TDUvadaLiquidIndicator;
    // Set before the first measurement, so that the row's property is the only thing that changes
    // between the two size hints.
    lcd->setIndicatorAngle(angle);
    // The widget was made without a parent. Adding it to the layout makes it a child of the
    // window, which then owns and deletes it.
    layout->addWidget(lcd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize before = window.minimumSizeHint();
    QCOMPARE(before, lcd->minimumSizeHint());
    lcd->setProperty(name.constData(), value);
    // A widget tells its layout by a posted event, so the window keeps its old minimum until the
    // event loop has run.
    QCoreApplication::processEvents(); // the layout's posted request
    // If the hint stayed the same, the next comparison would hold without any notice to the
    // layout, so a row that does not change it is reported as useless.
    QVERIFY2(lcd->minimumSizeHint() != before, "the property does not change the size hint");
    QCOMPARE(window.minimumSize(), lcd->minimumSizeHint());
    // A window smaller than its new minimum has to grow. One that is already large enough may keep
    // its size.
    QVERIFY(window.width() >= window.minimumWidth() && window.height() >= window.minimumHeight());
}

QTEST_MAIN(TestIndicatorSignals)
#include "tst_indicatorsignals.moc"
