// The display widget's size and shape: the turned size, the resize rule,
// the window region, hover tracking, and absurd property values.
#include "tst_geometryhelpers.h"
#include "tst_widgethelpers.h"

#include "painting.h"
#include "regionoracle.h"

#include <QEnterEvent>
#include <QPolygon>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace DUvada;

namespace {

// Sets the unturned sides and the angle, in tenths of a degree, then runs the event loop so that
// posted work is done before the caller looks at the size or the region. A side below 1 is refused
// by its setter, and the earlier value stays.
void SetIndicator(TDUvadaLiquidIndicator &widget, int width, int height, int angle)
{
    widget.setIndicatorWidth(width);
    widget.setIndicatorHeight(height);
    widget.setIndicatorAngle(angle);
    QCoreApplication::processEvents();
}

using Writes = QList<QPair<QByteArray, int>>;

} // namespace

// Checks how the indicator's unturned sides and its angle decide the widget's size, frame and
// window shape, and the other way round, how a resize acts on the indicator. Expected masks come
// from a separate region routine, Oracle::CreatePolygonRgn, cut to the widget's rectangle. Further
// tests cover the time before a parent is given, the effect of the pointer entering and leaving,
// and property values near the limits of int, where size, frame and shapes have to stay bounded.
class TestIndicatorSize : public QObject
{
    Q_OBJECT
private slots:
    void turnedSize_data();
    void turnedSize();
    void sizeChangeAtAnAngle();
    void resizeRule_data();
    void resizeRule();
    void windowRegionOfTheWorkedExamples_data();
    void windowRegionOfTheWorkedExamples();
    void withoutParentTheWindowKeepsItsShape();
    void aParentGivenLaterShapesTheWindow();
    void hoverCallsTheEventsAndRebuildsTwice();
    void hoverWidthEffect_data();
    void hoverWidthEffect();
    void absurdValues_data();
    void absurdValues();
    void hugeWidthFollowsTheWidgetLimit();
    void neverLoadedHugeSizeRebuilds();
};

void TestIndicatorSize::turnedSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0") << 193 << 65 << 0 << QSize(193, 65);
    QTest::newRow("900 exchanges the sides") << 193 << 65 << 900 << QSize(65, 193);
    QTest::newRow("-900") << 193 << 65 << -900 << QSize(65, 193);
    // The turned box of a rectangle is as wide as w x cos + h x sin. At 45 degrees that is 258 x
    // 0.7071 = 182.4, cut to 182, and the height comes out the same.
    QTest::newRow("450: (193 + 65) x 0.7071") << 193 << 65 << 450 << QSize(182, 182);
    QTest::newRow("1800") << 193 << 65 << 1800 << QSize(193, 65);
}

void TestIndicatorSize::turnedSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, angle);
    QFETCH(QSize, size);
    LoadedIndicator indicator;
    SetIndicator(*indicator.widget, width, height, angle);
    QCOMPARE(indicator->size(), size);
    // Turning changes the widget's size only. The properties keep the unturned sides, so a later
    // change of angle starts from 193 x 65 and not from the turned box.
    QCOMPARE(indicator->IndicatorWidth(), width);
    QCOMPARE(indicator->IndicatorHeight(), height);
}

// The angle first, then the size: the same widget.
void TestIndicatorSize::sizeChangeAtAnAngle()
{
    LoadedIndicator indicator;
    indicator->setIndicatorAngle(450);
    indicator->setIndicatorWidth(193);
    indicator->setIndicatorHeight(65);
    QCOMPARE(indicator->size(), QSize(182, 182));
    // The corners are rounded to whole pixels and may fall just outside the widget, as -1 does
    // here. The first edge, 136 across and 136 up, is about 192 long and stands for the width of
    // 193.
    QCOMPARE(IndicatorState(*indicator).windowRegionPoints(),
             Tpoints({{0, 135}, {136, -1}, {182, 44}, {46, 181}}));
}

void TestIndicatorSize::resizeRule_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("resizeTo");
    QTest::addColumn<QSize>("indicator");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0: the indicator follows") << 0 << QSize(100, 40) << QSize(100, 40) << QSize(100, 40);
    QTest::newRow("1800: the indicator follows")
        << 1800 << QSize(100, 40) << QSize(100, 40) << QSize(100, 40);
    // The widget's sides are read back exchanged: a resize to 40 x 100 makes the indicator 100
    // wide and 40 high.
    QTest::newRow("900: follows, sides exchanged")
        << 900 << QSize(40, 100) << QSize(100, 40) << QSize(40, 100);
    // At a slant the indicator keeps its 193 x 65, and the widget goes back to the turned size of
    // 182 x 182.
    QTest::newRow("450: the resize is undone") << 450 << QSize(100, 40) << QSize(193, 65) << QSize(182, 182);
}

void TestIndicatorSize::resizeRule()
{
    QFETCH(int, angle);
    QFETCH(QSize, resizeTo);
    QFETCH(QSize, indicator);
    QFETCH(QSize, size);
    LoadedIndicator loaded;
    SetIndicator(*loaded.widget, 193, 65, angle);
    loaded->resize(resizeTo);
    QCoreApplication::processEvents();
    QCOMPARE(QSize(loaded->IndicatorWidth(), loaded->IndicatorHeight()), indicator);
    QCOMPARE(loaded->size(), size);
    // The window region and the frame follow whatever the rule decided.
    QCOMPARE(IndicatorState(*loaded).frameBitmap().size(), size);
    // The expected region is cut to the widget's rectangle because corners may lie a pixel outside
    // it, and the mask does not keep that part.
    QCOMPARE(loaded->mask(),
             Oracle::CreatePolygonRgn(ToQPolygon(IndicatorState(*loaded).windowRegionPoints())) & loaded->rect());
}

void TestIndicatorSize::windowRegionOfTheWorkedExamples_data()
{
    // The helper has to add both columns fetched below, "angle" as int and "corners" as Tpoints,
    // with corners worked out for an indicator of 193 x 65.
    AddTimerDisplayCornerRows();
}

void TestIndicatorSize::windowRegionOfTheWorkedExamples()
{
    QFETCH(int, angle);
    QFETCH(Tpoints, corners);
    LoadedIndicator indicator;
    SetIndicator(*indicator.widget, 193, 65, angle);
    QCOMPARE(IndicatorState(*indicator).windowRegionPoints(), corners);
    QCOMPARE(indicator->mask(), Oracle::CreatePolygonRgn(ToQPolygon(corners)) & indicator->rect());
}

void TestIndicatorSize::withoutParentTheWindowKeepsItsShape()
{
    TDUvadaLiquidIndicator widget;
    widget.Loaded();
    widget.setIndicatorAngle(450);
    // A widget without a parent is a window of its own, so even at 45 degrees it has no region and
    // no mask.
    QVERIFY(IndicatorState(widget).windowRegionPoints().empty());
    QVERIFY(widget.mask().isEmpty());
    // A size change without a parent still resizes and rebuilds.
    widget.setIndicatorWidth(300);
    QCOMPARE(IndicatorState(widget).frameBitmap().size(), widget.size());
    // At 45 degrees both sides of the turned box are equal, here about (300 + 36) x 0.7071 = 237,
    // so a square shows that the new width was used.
    QCOMPARE(widget.size().width(), widget.size().height());
}

// A display made on its own and then put into a window, as a layout does,
// takes the shape of its turned indicator there.
void TestIndicatorSize::aParentGivenLaterShapesTheWindow()
{
    auto *widget = new TDUvadaLiquidIndicator;
    SetIndicator(*widget, 193, 65, 300);
    QVERIFY(widget->mask().isEmpty());
    QWidget window;
    // The change of parent alone has to produce the region: no property is written and no event
    // loop runs before the checks. The window also becomes the widget's owner.
    widget->setParent(&window);
    // The expected corners are computed from the layout input the widget's frame holds, so this
    // checks that the region was set, while the worked examples check the numbers.
    const Tpoints corners = WindowRegionPoints(IndicatorState(*widget).frame_.LayoutInputOf());
    QCOMPARE(IndicatorState(*widget).windowRegionPoints(), corners);
    QCOMPARE(widget->mask(), Oracle::CreatePolygonRgn(ToQPolygon(corners)) & widget->rect());
}

void TestIndicatorSize::hoverCallsTheEventsAndRebuildsTwice()
{
    LoadedIndicator indicator;
    QSignalSpy enteredSpy(indicator.widget, &TDUvadaLiquidIndicator::mouseEntered);
    QSignalSpy exitedSpy(indicator.widget, &TDUvadaLiquidIndicator::mouseExited);
    const int before = IndicatorState(*indicator).rebuildCount();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent() delivers at once, so the state can be read on the next line without running the
    // event loop.
    QCoreApplication::sendEvent(indicator.widget, &enter);
    QVERIFY(IndicatorState(*indicator).isHovered());
    QVERIFY(IndicatorState(*indicator).isFrameStale()); // rebuilt when next shown
    QCOMPARE(enteredSpy.count(), 1);
    QCOMPARE(exitedSpy.count(), 0);
    // The pointer's arrival costs one rebuild and its departure another, even with the default
    // mouse action.
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(indicator.widget, &leave);
    QVERIFY(!IndicatorState(*indicator).isHovered());
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 2);
    QCOMPARE(exitedSpy.count(), 1);
    // Each signal belongs to one direction only: leaving must not report a second arrival.
    QCOMPARE(enteredSpy.count(), 1);
}

// maWidth changes the shapes while hovered; maColor leaves them alone.
void TestIndicatorSize::hoverWidthEffect_data()
{
    QTest::addColumn<int>("action");
    // The shapes are the outlines of the lit segments. maBoth includes the width effect, so it has
    // to change them too, while a change of colour must leave each point where it was.
    QTest::addColumn<bool>("shapesChange");
    QTest::newRow("maNone") << int(maNone) << false;
    QTest::newRow("maColor") << int(maColor) << false;
    QTest::newRow("maWidth") << int(maWidth) << true;
    QTest::newRow("maBoth") << int(maBoth) << true;
}

void TestIndicatorSize::hoverWidthEffect()
{
    QFETCH(int, action);
    QFETCH(bool, shapesChange);
    LoadedIndicator indicator;
    indicator->setMouseAction(static_cast<TIAMouseAction>(action));
    indicator->setSignNumber(2);
    SetIndicator(*indicator.widget, 200, 120, 0); // cells large enough for the thickness to show
    indicator->setIndicatorstring("88");
    // The offscreen pointer may already rest on the widget.
    QEvent leave(QEvent::Leave);
    // If the widget already counted as hovered, the first outline would be the hovered one and the
    // enter event would change nothing.
    QCoreApplication::sendEvent(indicator.widget, &leave);
    QCoreApplication::processEvents();
    // Kept by value, because entering rebuilds the widget and its points are replaced.
    const Tpoints before = IndicatorState(*indicator).litPoints();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(indicator.widget, &enter);
    QCoreApplication::processEvents();
    QCOMPARE(IndicatorState(*indicator).litPoints() != before, shapesChange);
}

// Nothing may crash, and nothing may grow without bound.
void TestIndicatorSize::absurdValues_data()
{
    // A row's writes are carried out in the order listed. With the angle first, the sides then
    // grow on a widget that is already turned, which takes another path than growing at angle 0.
    QTest::addColumn<Writes>("writes");
    QTest::newRow("width 2^31-1") << Writes{{"IndicatorWidth", INT_MAX}};
    QTest::newRow("both sides 2^31-1") << Writes{{"IndicatorWidth", INT_MAX}, {"IndicatorHeight", INT_MAX}};
    QTest::newRow("both sides 2^31-1 at 45 degrees")
        << Writes{{"IndicatorAngle", 450}, {"IndicatorWidth", INT_MAX}, {"IndicatorHeight", INT_MAX}};
    QTest::newRow("gap 2^31-1") << Writes{{"IndicatorGap", INT_MAX}};
    QTest::newRow("gap -2^31") << Writes{{"IndicatorGap", INT_MIN}};
    // A gap this close to the largest int passes the limit as soon as 4 is added to it.
    QTest::newRow("gap wrapping the margin")
        << Writes{{"IndicatorGap", INT_MAX - 3}, {"IndicatorAngle", 300}};
    QTest::newRow("angle -2^31") << Writes{{"IndicatorAngle", INT_MIN}};
    QTest::newRow("angle 2^31-1") << Writes{{"IndicatorAngle", INT_MAX}};
    QTest::newRow("bevel widths 2^31-1")
        << Writes{{"OuterBevelWidth", INT_MAX}, {"InnerBevelWidth", INT_MAX}};
    QTest::newRow("sign number 2^31-1") << Writes{{"SignNumber", INT_MAX}};
    QTest::newRow("wide at 45 degrees, transparent")
        << Writes{{"TransparentMode", int(tmBackOnly)}, {"IndicatorAngle", 450}, {"IndicatorWidth", 40000}};
}

void TestIndicatorSize::absurdValues()
{
    QFETCH(Writes, writes);
    LoadedIndicator indicator;
    indicator->setIndicatorstring("88:88");
    for (const auto &[name, value] : writes)
        WriteAndSettle(*indicator.widget, name.constData(), value);
    QVERIFY(indicator->width() <= DUvada::kMaxSide);
    QVERIFY(indicator->height() <= DUvada::kMaxSide);
    const QImage &frame = IndicatorState(*indicator).frameBitmap();
    // The product is taken in 64 bits, so that the check itself cannot overflow and let a huge
    // frame pass.
    QVERIFY(std::int64_t{frame.width()} * frame.height() <= DUvada::kMaxFramePixels);
    // Bounds the work as well as the picture: a sign number of 2147483647 must not lead to
    // outlines for that many cells.
    QVERIFY(IndicatorState(*indicator).litPoints().size() + IndicatorState(*indicator).unlitPoints().size() <
            50'000'000);
}

// At angle 0 the indicator follows the widget, which stays within its limit.
void TestIndicatorSize::hugeWidthFollowsTheWidgetLimit()
{
    LoadedIndicator indicator;
    indicator->setIndicatorWidth(INT_MAX);
    // The written value does not last: the widget is held at kMaxSide, and at angle 0 the
    // indicator takes its width from the widget.
    QCOMPARE(indicator->IndicatorWidth(), DUvada::kMaxSide);
    QCOMPARE(IndicatorState(*indicator).frameBitmap().size(), QSize(DUvada::kMaxSide, 36));
    indicator->setIndicatorHeight(INT_MAX);
    // The widget itself may have this size, but 32767 x 32767 is over a thousand million pixels,
    // so no frame is made for it.
    QVERIFY(IndicatorState(*indicator).frameBitmap().isNull()); // 32767 x 32767 is beyond the frame limit
    QCOMPARE(indicator->size(), QSize(DUvada::kMaxSide, DUvada::kMaxSide));
}

// A widget never loaded takes the largest side and still rebuilds soundly.
void TestIndicatorSize::neverLoadedHugeSizeRebuilds()
{
    TDUvadaLiquidIndicator widget;
    widget.setIndicatorWidth(INT_MAX);
    widget.setIndicatorHeight(INT_MAX);
    widget.setIndicatorAngle(450);
    widget.setIndicatorstring("1");
    // Here the stored width stays as written while only the widget's size is limited, so the code
    // that lays out the frame has to cope with the full 2147483647.
    QCOMPARE(widget.IndicatorWidth(), INT_MAX);
    QCOMPARE(widget.size(), QSize(DUvada::kMaxSide, DUvada::kMaxSide));
    // Beyond the frame limit: no frame, the background is shown.
    QVERIFY(IndicatorState(widget).frameBitmap().isNull());
}

QTEST_MAIN(TestIndicatorSize)
#include "tst_indicatorsize.moc"
