// The display widget's property model: published properties, defaults, the
// setter guards, the "active" rule, colour schemes, materials, transparency.
#include "tst_widgethelpers.h"

#include "colors.h"

#include <QTest>

#include <climits>
#include <vector>

using namespace DUvada;

namespace {

// The widget's debug lines, caught while a test runs.
std::vector<QString> widgetMessages;

// Keeps only the lines logged under the widget's own category, so a warning from Qt or from
// another part of the program cannot upset an exact comparison of widgetMessages. While it is
// installed it stands in for the earlier handler and passes nothing on, so lines of other
// categories are dropped for that time.
void CatchWidgetMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The context carries its category as a plain C string. Wrapping both sides in QLatin1String
    // compares the text, where == on the pointers would compare addresses.
    if (QLatin1String(context.category) == QLatin1String(lcDUvadaLiquidIndicator().categoryName()))
        widgetMessages.push_back(message);
}

} // namespace

// Checks what a caller sees of the widget through its properties: which are published, what they
// start as, which writes are refused, and whether an accepted write makes a new frame. Qt Test
// runs the private slots in turn, and a slot with a partner ending in _data runs once for each row
// that partner adds. Most tests read the rebuild count, write a property and read the count again,
// so a write that does nothing can be told from one that repaints. LoadedIndicator supplies a
// widget ready for use, while tests of the time before loading construct the widget themselves.
class TestIndicatorModel : public QObject
{
    Q_OBJECT
private slots:
    void publishedPropertiesInFormOrder();
    void enumerationsWriteByName();
    void defaultsAfterConstruction();
    void setterGuards_data();
    void setterGuards();
    void activeRule_data();
    void activeRule();
    void neverLoadedCountShowsWithNextRebuild();
    void colorSchemeWritesItsColours_data();
    void colorSchemeWritesItsColours();
    void colorSchemeBeforeLoadingWritesItsColours();
    void systemColourReadsResolved();
    void materialsAreCopiedAndShaded();
    void transparentModeSetsOpaqueStyle_data();
    void transparentModeSetsOpaqueStyle();
    void paintShowsTheFrame();
    void rejectedValuesLeaveADebugLine_data();
    void rejectedValuesLeaveADebugLine();
};

void TestIndicatorModel::publishedPropertiesInFormOrder()
{
    // Order and number both count: the lists are compared entry by entry, so a property that is
    // added, removed or moved in the widget's class needs the same change here.
    const QStringList expected{
        "ColorScheme",      "SignNumber",      "IndicatorWidth",     "IndicatorHeight", "IndicatorAngle",
        "IndicatorGap",     "Indicatorstring", "IndicatorKind",      "InnerBevel",      "OuterBevel",
        "InnerBevelWidth",  "OuterBevelWidth", "BevelColor",         "BackColor",       "NumberForeColor",
        "NumberForeColor1", "NumberBackColor", "IndicatorStyle",     "MouseAction",     "TransparentMode",
        "BackMaterial",     "ForeMaterial",    "MaterialShadowMode", "MaterialMode",    "ForeMaterialMode"};
    const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset() leaves out what the widget inherits from QWidget and QObject.
    // The meta-object lists the class's own properties in the order of their declaration, and that
    // order is what is compared.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    QCOMPARE(names, expected);
}

void TestIndicatorModel::enumerationsWriteByName()
{
    TDUvadaLiquidIndicator widget;
    // The string is looked up among the enumeration's key names by Qt's property system, which
    // works only while the enumeration is registered with it. setProperty() returns false for a
    // name it cannot convert.
    QVERIFY(widget.setProperty("IndicatorKind", "ik9segment"));
    QCOMPARE(widget.IndicatorKind(), ik9segment);
    // The same kind of property must also take a plain int, the form in which the data rows of
    // these tests pass enumeration values.
    QVERIFY(widget.setProperty("OuterBevel", QVariant(int(bkNone))));
    QCOMPARE(widget.OuterBevel(), bkNone);
    // The cast forces a number through the typed setter that the property system did not supply.
    // The kind written by name above must survive it, which is why that value differs from the
    // default.
    widget.setIndicatorKind(static_cast<TIAIndicatorKind>(7)); // no such kind: ignored
    QCOMPARE(widget.IndicatorKind(), ik9segment);
}

void TestIndicatorModel::defaultsAfterConstruction()
{
    // Nothing is set and Loaded() is not called, so these are the values of the constructor alone.
    // Other tests build on them: their "same" rows repeat the 10 signs, the gap of 2 and the red
    // hover colour, and must be changed together with these defaults.
    TDUvadaLiquidIndicator widget;
    QCOMPARE(widget.size(), QSize(172, 36));
    QCOMPARE(widget.SignNumber(), 10);
    QCOMPARE(widget.IndicatorGap(), 2);
    QCOMPARE(widget.OuterBevel(), bkUP);
    QCOMPARE(widget.InnerBevel(), bkDown);
    QCOMPARE(widget.NumberForeColor1(), DUvada::clRed);
    QCOMPARE(widget.ColorScheme(), csSilver);
    QVERIFY(!IndicatorState(widget).isLoaded());
    // With the attribute set, Qt does not clear the widget before a paint, so each paint has to
    // cover it fully. It belongs with the missing clip region checked below: both describe the
    // opaque state of tmNone.
    QVERIFY(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    // Construction rebuilds: ten blank cells, a frame of the widget's size.
    QVERIFY(IndicatorState(widget).unlitPolygonCount() > 0);
    QCOMPARE(IndicatorState(widget).frameBitmap().size(), QSize(172, 36));
    QCOMPARE(IndicatorState(widget).frameBitmap().format(), QImage::Format_RGB32);
    QVERIFY(!IndicatorState(widget).clipRegion());
}

void TestIndicatorModel::setterGuards_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    // "stored" says whether the property reads back equal to the value, not whether anything was
    // written. A "same" row therefore has stored true and rebuilt false, a refused value has both
    // false, and a real change has both true.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("rebuilt");
    // Counts, sides and bevel widths start at 1. Zero and a negative number are tried because a
    // guard written as "not zero" would let -3 through.
    QTest::newRow("SignNumber 0") << QByteArray("SignNumber") << QVariant(0) << false << false;
    QTest::newRow("SignNumber -3") << QByteArray("SignNumber") << QVariant(-3) << false << false;
    QTest::newRow("SignNumber same") << QByteArray("SignNumber") << QVariant(10) << true << false;
    QTest::newRow("SignNumber 4") << QByteArray("SignNumber") << QVariant(4) << true << true;
    QTest::newRow("IndicatorWidth 0") << QByteArray("IndicatorWidth") << QVariant(0) << false << false;
    QTest::newRow("IndicatorHeight -1") << QByteArray("IndicatorHeight") << QVariant(-1) << false << false;
    QTest::newRow("IndicatorWidth 300") << QByteArray("IndicatorWidth") << QVariant(300) << true << true;
    QTest::newRow("InnerBevelWidth 0") << QByteArray("InnerBevelWidth") << QVariant(0) << false << false;
    QTest::newRow("OuterBevelWidth -2") << QByteArray("OuterBevelWidth") << QVariant(-2) << false << false;
    QTest::newRow("OuterBevelWidth 5") << QByteArray("OuterBevelWidth") << QVariant(5) << true << true;
    // The gap has no lower limit, unlike the sizes above: -5 is kept as it is and makes a new
    // frame.
    QTest::newRow("IndicatorGap negative") << QByteArray("IndicatorGap") << QVariant(-5) << true << true;
    QTest::newRow("IndicatorGap same") << QByteArray("IndicatorGap") << QVariant(2) << true << false;
    QTest::newRow("IndicatorAngle negative")
        << QByteArray("IndicatorAngle") << QVariant(-900) << true << true;
    QTest::newRow("IndicatorAngle same") << QByteArray("IndicatorAngle") << QVariant(0) << true << false;
    QTest::newRow("Indicatorstring same")
        << QByteArray("Indicatorstring") << QVariant(QByteArray()) << true << false;
    QTest::newRow("Indicatorstring 12")
        << QByteArray("Indicatorstring") << QVariant(QByteArray("12")) << true << true;
    // The value equals the default bevel colour, so the guard must recognise it even though it
    // arrives as a QColor and is held as a TColor.
    QTest::newRow("BevelColor same")
        << QByteArray("BevelColor") << QVariant(QColor(0xDD, 0xDD, 0xDD)) << true << false;
    QTest::newRow("BevelColor red") << QByteArray("BevelColor") << QVariant(QColor(Qt::red)) << true << true;
    QTest::newRow("IndicatorKind same")
        << QByteArray("IndicatorKind") << QVariant(int(ik7segment)) << true << false;
    QTest::newRow("IndicatorKind matrix")
        << QByteArray("IndicatorKind") << QVariant(int(ik5x7matrix)) << true << true;
    QTest::newRow("IndicatorKind beyond the enumeration")
        << QByteArray("IndicatorKind") << QVariant(7) << false << false;
    QTest::newRow("TransparentMode same")
        << QByteArray("TransparentMode") << QVariant(int(tmNone)) << true << false;
    QTest::newRow("MaterialShadowMode same")
        << QByteArray("MaterialShadowMode") << QVariant(int(msmDark)) << true << false;
}

void TestIndicatorModel::setterGuards()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, stored);
    QFETCH(bool, rebuilt);
    LoadedIndicator indicator;
    // Read after loading, so the rebuilds of construction and loading are already in the count and
    // only the write below can raise it.
    const int before = IndicatorState(*indicator).rebuildCount();
    // The return value is left alone because a refused number does not show in it. The verdict
    // comes from the count and from reading the property back.
    indicator->setProperty(name.constData(), value);
    QCOMPARE(IndicatorState(*indicator).rebuildCount() > before, rebuilt);
    QVariant read = indicator->property(name.constData());
    // An enumeration property reads back in its own type while the row holds an int. Converting to
    // the row's type puts both sides of the comparison on the same footing.
    QVERIFY(read.convert(value.metaType()));
    // For SignNumber 0 the property still reads 10, so 10 == 0 gives false, as the row expects.
    // For SignNumber 4 it reads 4 and gives true.
    QCOMPARE(read == value, stored);
}

// Loaded or not, the size, count and angle act at once; the frame follows when read.
void TestIndicatorModel::activeRule_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("rebuilt");
    // The size is the widget's own, not the indicator's. It shows that a write reached the
    // geometry at once, with or without Loaded().
    QTest::addColumn<QSize>("size");
    QTest::newRow("SignNumber, not loaded")
        << QByteArray("SignNumber") << QVariant(5) << false << true << QSize(172, 36);
    QTest::newRow("SignNumber, loaded")
        << QByteArray("SignNumber") << QVariant(5) << true << true << QSize(172, 36);
    QTest::newRow("IndicatorWidth, not loaded")
        << QByteArray("IndicatorWidth") << QVariant(300) << false << true << QSize(300, 36);
    QTest::newRow("IndicatorWidth, loaded")
        << QByteArray("IndicatorWidth") << QVariant(300) << true << true << QSize(300, 36);
    // Angles count in tenths of a degree, so 900 is a quarter turn and the default 172 x 36
    // becomes 36 x 172.
    QTest::newRow("IndicatorAngle, not loaded")
        << QByteArray("IndicatorAngle") << QVariant(900) << false << true << QSize(36, 172);
    QTest::newRow("IndicatorAngle, loaded")
        << QByteArray("IndicatorAngle") << QVariant(900) << true << true << QSize(36, 172);
    // A new gap changes the picture inside the widget but not its outer size, so the frame is made
    // again while the size stays as it was.
    QTest::newRow("IndicatorGap, not loaded")
        << QByteArray("IndicatorGap") << QVariant(5) << false << true << QSize(172, 36);
}

void TestIndicatorModel::activeRule()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, loaded);
    QFETCH(bool, rebuilt);
    QFETCH(QSize, size);
    QWidget parent;
    // The parent on the stack owns the widget and deletes it at the end of the row.
    auto *widget = new TDUvadaLiquidIndicator(&parent);
    if (loaded)
        widget->Loaded();
    // Taken after the optional Loaded(), so that a rebuild caused by loading is not mistaken for
    // the effect of the write.
    const int before = IndicatorState(*widget).rebuildCount();
    widget->setProperty(name.constData(), value);
    QCOMPARE(widget->property(name.constData()), value);
    QCOMPARE(IndicatorState(*widget).rebuildCount() > before, rebuilt);
    QCOMPARE(widget->size(), size);
}

void TestIndicatorModel::neverLoadedCountShowsWithNextRebuild()
{
    TDUvadaLiquidIndicator widget;
    // Each polygon of a cell is either lit or unlit, so the sum of both counts depends on the
    // number of cells and not on the text. Dividing by the default 10 signs gives the share of one
    // cell.
    const int perCell =
        (IndicatorState(widget).litPolygonCount() + IndicatorState(widget).unlitPolygonCount()) /
        widget.SignNumber();
    // Held by value, so the counts for ten cells are still there to compare once the widget has
    // been rebuilt with five.
    const Tintegers tenCells = IndicatorState(widget).unlitCounts();
    widget.setSignNumber(5);
    // Asked before the state below is read, since the frame is made again when it is read and
    // would no longer be stale.
    QVERIFY(IndicatorState(widget).isFrameStale());
    QCOMPARE(IndicatorState(widget).unlitCounts().size(), tenCells.size() / 2);
    widget.setIndicatorstring("12");
    QCOMPARE(widget.SignNumber(), 5);
    // The two digits light some polygons, but these only move from the unlit to the lit count. The
    // sum stays five cells' worth, half of what the ten cells had.
    QCOMPARE(IndicatorState(widget).litPolygonCount() + IndicatorState(widget).unlitPolygonCount(),
             5 * perCell);
}

void TestIndicatorModel::colorSchemeWritesItsColours_data()
{
    QTest::addColumn<int>("scheme");
    // The numbers are TColor values, with red in the lowest byte: 0x0000FF is red, and 0x48BFFF is
    // red FF, green BF, blue 48. Reading them as RRGGBB would exchange red and blue.
    QTest::addColumn<QList<uint>>("colors"); // BackColor, BevelColor, NumberBackColor, NumberForeColor, 1
    QTest::newRow("csSilver") << int(csSilver)
                              << QList<uint>{0xDDDDDD, 0xDDDDDD, 0xD3D3D3, 0x363636, 0x0000FF};
    QTest::newRow("csInvSilver") << int(csInvSilver)
                                 << QList<uint>{0x000000, 0xDDDDDD, 0x363636, 0xDDDDDD, 0x0000FF};
    QTest::newRow("csWhite") << int(csWhite) << QList<uint>{0xFFFFFF, 0xDDDDDD, 0xFFFFFF, 0x000000, 0x0000FF};
    QTest::newRow("csBlack") << int(csBlack) << QList<uint>{0x000000, 0x808080, 0x000000, 0xFFFFFF, 0x0080FF};
    QTest::newRow("csPlasma") << int(csPlasma)
                              << QList<uint>{0x000080, 0x000080, 0x400080, 0x48BFFF, 0x80FFFF};
    QTest::newRow("csInvPlasma") << int(csInvPlasma)
                                 << QList<uint>{0x48BFFF, 0x48BFFF, 0x57A3F7, 0x000080, 0x2747FC};
    QTest::newRow("csVelmor") << int(csVelmor)
                              << QList<uint>{0xA00000, 0xA00000, 0x804000, 0xDAF376, 0x00FFFF};
}

void TestIndicatorModel::colorSchemeWritesItsColours()
{
    QFETCH(int, scheme);
    QFETCH(QList<uint>, colors);
    LoadedIndicator indicator;
    // A colour set one by one is undone even by choosing the current scheme again.
    indicator->setBackColor(TColor(0x123456));
    // Reading the count here takes in the rebuild owed to setBackColor(), so the difference
    // measured below belongs to the scheme alone.
    const int before = IndicatorState(*indicator).rebuildCount();
    indicator->setColorScheme(static_cast<TIAColorScheme>(scheme));
    // The order must match that of the row's list, since the two lists are compared by position.
    const QList<uint> actual{indicator->BackColor().value(), indicator->BevelColor().value(),
                             indicator->NumberBackColor().value(), indicator->NumberForeColor().value(),
                             indicator->NumberForeColor1().value()};
    QCOMPARE(actual, colors);
    QVERIFY(IndicatorState(*indicator).isFrameStale()); // rebuilt when next shown
    // Five colours are written but the frame is made once. A scheme that went through the five
    // separate setters and rebuilt after each would fail here.
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 1);
}

// A compiled form sets the scheme on a widget nobody loads: it must show.
void TestIndicatorModel::colorSchemeBeforeLoadingWritesItsColours()
{
    TDUvadaLiquidIndicator widget;
    const int before = IndicatorState(widget).rebuildCount();
    widget.setColorScheme(csBlack);
    QCOMPARE(widget.ColorScheme(), csBlack);
    QCOMPARE(widget.BackColor(), 0x000000u);
    QCOMPARE(IndicatorState(widget).rebuildCount(), before + 1);
    // The second widget is the reference. It differs from the first only in having been loaded, so
    // equal frames show that the scheme is fully painted without Loaded().
    TDUvadaLiquidIndicator loaded;
    loaded.Loaded();
    loaded.setColorScheme(csBlack);
    QCOMPARE(IndicatorState(widget).frameBitmap(), IndicatorState(loaded).frameBitmap());
}

// A system colour stays a system colour in C++; the QColor property gives its RGB now.
void TestIndicatorModel::systemColourReadsResolved()
{
    LoadedIndicator indicator;
    const int before = IndicatorState(*indicator).rebuildCount();
    // The typed setter keeps the system colour itself, and the getter returns it unresolved. Only
    // the QColor property turns it into the RGB of the moment.
    indicator->setBevelColor(DUvada::clBtnFace);
    QCOMPARE(indicator->BevelColor(), DUvada::clBtnFace);
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 1);
    QCOMPARE(indicator->property("BevelColor").value<QColor>(), DUvada::ToQColor(DUvada::clBtnFace));
    // Its RGB written back through the property is a different value: stored and rebuilt.
    indicator->setProperty("BevelColor", indicator->property("BevelColor"));
    // A round trip through the property is therefore not neutral: the widget now holds a fixed
    // RGB, which no longer follows the palette.
    QCOMPARE(indicator->BevelColor(), DUvada::ColorToRGB(DUvada::clBtnFace));
    // The setter compares what is stored, not what is seen. The frame is made again although both
    // values give the same colour.
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 2);
}

void TestIndicatorModel::materialsAreCopiedAndShaded()
{
    LoadedIndicator indicator;
    QImage texture(8, 8, QImage::Format_RGB32);
    texture.fill(qRgb(100, 100, 100));
    const int before = IndicatorState(*indicator).rebuildCount();
    indicator->setBackMaterial(texture);
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 1);
    indicator->setBackMaterial(texture); // the same bitmap again rebuilds again
    // A material has no guard against an equal value, unlike the numbers and colours, so a second
    // identical write costs another rebuild.
    QCOMPARE(IndicatorState(*indicator).rebuildCount(), before + 2);
    // Filling the caller's image detaches it from copies that share its pixels, so the widget's
    // material must still show the old grey of 100, 100, 100.
    texture.fill(Qt::black); // the caller keeps its own bitmap
    QCOMPARE(indicator->BackMaterial().pixel(0, 0), qRgb(100, 100, 100));
    // The shaded copy is made from the material and has its size, so it has to be made anew
    // whenever the material changes.
    QCOMPARE(IndicatorState(*indicator).shadedMaterials().dark.size(), QSize(8, 8));
    indicator->setBackMaterial(QImage());
    // An empty image takes the material away, and the shaded copy must go with it. Either a null
    // image or one of zero width counts as gone.
    QVERIFY(IndicatorState(*indicator).shadedMaterials().dark.isNull() ||
            IndicatorState(*indicator).shadedMaterials().dark.width() == 0);
}

void TestIndicatorModel::transparentModeSetsOpaqueStyle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("tmBackOnly") << int(tmBackOnly) << false;
    QTest::newRow("tmAll") << int(tmAll) << false;
    QTest::newRow("back to tmNone") << int(tmNone) << true;
}

void TestIndicatorModel::transparentModeSetsOpaqueStyle()
{
    QFETCH(int, mode);
    QFETCH(bool, opaque);
    LoadedIndicator indicator;
    // Starting from tmAll makes the tmNone row a real change. From the default the setter would
    // find the value unchanged, and the row would pass without testing the way back.
    indicator->setTransparentMode(tmAll);
    indicator->setTransparentMode(static_cast<TIATransparentMode>(mode));
    // The attribute promises Qt that a paint covers every pixel. It has to go when parts let the
    // background through, and the clip region has to be there exactly then, so both are checked
    // against the same flag.
    QCOMPARE(indicator->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    QCOMPARE(!IndicatorState(*indicator).clipRegion().has_value(), opaque);
}

// Paint copies the frame as it is; nothing is drawn that the rebuild did not paint.
void TestIndicatorModel::paintShowsTheFrame()
{
    LoadedIndicator indicator;
    indicator->setIndicatorstring("8.8");
    // grab() runs the widget's own paint into a pixmap. QImage's == also looks at the format, so
    // the result is converted to the RGB32 of the frame before the two are compared.
    const QImage shown = indicator->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, IndicatorState(*indicator).frameBitmap());
}

void TestIndicatorModel::rejectedValuesLeaveADebugLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("logged"); // empty: nothing
    QTest::newRow("SignNumber 0") << QByteArray("SignNumber") << QVariant(0)
                                  << "TDUvadaLiquidIndicator::setSignNumber: 0 is below 1, ignored";
    // The smallest int is used because it has no positive counterpart: the message must print it
    // in full, and a guard that negated the value would go wrong.
    QTest::newRow("IndicatorHeight INT_MIN")
        << QByteArray("IndicatorHeight") << QVariant(INT_MIN)
        << "TDUvadaLiquidIndicator::setIndicatorHeight: -2147483648 is below 1, ignored";
    QTest::newRow("OuterBevelWidth -2")
        << QByteArray("OuterBevelWidth") << QVariant(-2)
        << "TDUvadaLiquidIndicator::setOuterBevelWidth: -2 is below 1, ignored";
    QTest::newRow("IndicatorKind 7")
        << QByteArray("IndicatorKind") << QVariant(7)
        << "TDUvadaLiquidIndicator::setIndicatorKind: 7 is no value of the enumeration, ignored";
    QTest::newRow("ColorScheme 200")
        << QByteArray("ColorScheme") << QVariant(200)
        << "TDUvadaLiquidIndicator::setColorScheme: 200 is no value of the enumeration, ignored";
    // Accepted values and unchanged ones are not worth a line.
    QTest::newRow("SignNumber 4") << QByteArray("SignNumber") << QVariant(4) << QString();
    QTest::newRow("SignNumber same") << QByteArray("SignNumber") << QVariant(10) << QString();
    QTest::newRow("IndicatorGap negative") << QByteArray("IndicatorGap") << QVariant(-5) << QString();
}

void TestIndicatorModel::rejectedValuesLeaveADebugLine()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(QString, logged);
    TDUvadaLiquidIndicator widget;
    // The list is shared by all rows, so what an earlier row caught has to go first.
    widgetMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CatchWidgetMessages);
    widget.setProperty(name.constData(), value);
    // The old handler is put back before the comparison, because QCOMPARE leaves the function when
    // it fails and would otherwise leave the catching handler in place for the rows that follow.
    qInstallMessageHandler(previous);
    const std::vector<QString> expected =
        logged.isEmpty() ? std::vector<QString>{} : std::vector<QString>{logged};
    // The whole list is compared, so a second line for the same refusal fails as well as a wrong
    // or missing one.
    QCOMPARE(widgetMessages, expected);
}

QTEST_MAIN(TestIndicatorModel)
#include "tst_indicatormodel.moc"
