// The Qt Quick item against the widget: the same property writes give the
// same frame and clip, and on the screen the same pixels (at a device pixel
// ratio of 1). A table of property sets is rendered through the scene graph
// and the widget's window; random step sequences from the paint reference
// test's generator compare the frames. The random run takes
// INFUZO_QUICK_CASES sequences (300 by default) from a seed printed by each
// run; INFUZO_QUICK_SEED replays one.
#include "liquidindicatoritem.h"

#include "../randomsteps.h"
#include "framenode.h"
#include "texturecache.h"

#include "arguments.h"
#include "colors.h"
#include "duvadaliquidindicator_p.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLoggingCategory>
#include <QPalette>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cinttypes>
#include <memory>

using namespace DUvada;
using RandomSteps::Step;
using RandomSteps::Steps;

namespace {

// What the displays leave out shows in this colour.
const QColor kBehind(255, 0, 255);
// Where both displays lie in their windows.
const QPoint kPlace(7, 5);

// The item's property for one of the widget's.
QByteArray ItemPropertyName(const QByteArray &widgetName)
{
    if (widgetName == "Indicatorstring")
        return "text";
    QByteArray name = widgetName;
    name[0] = char(QChar::toLower(ushort(name[0])));
    return name;
}

// A widget and an item given the same steps: the widget on a shown parent,
// the item on a shown Qt Quick window, both over kBehind.
class Pair
{
public:
    Pair()
        : widget_(new TDUvadaLiquidIndicator(&parent_)), item_(new LiquidIndicatorItem(window_.contentItem()))
    {
        QPalette palette;
        palette.setColor(QPalette::Window, kBehind);
        parent_.setPalette(palette);
        parent_.setAutoFillBackground(true);
        // Neither under the pointer: the steps alone hover them.
        parent_.setGeometry(QRect(QCursor::pos() + QPoint(1, 1), QSize(400, 300)));
        parent_.show();
        window_.setColor(kBehind);
        window_.setGeometry(QRect(QCursor::pos() + QPoint(1, 1), QSize(400, 300)));
        // Off the windows' corner, where a node drawn without the item's
        // place would show.
        widget_->move(kPlace);
        item_->setPosition(kPlace);
        window_.show();
        QCoreApplication::processEvents();
    }

    TDUvadaLiquidIndicator &widget() { return *widget_; }
    LiquidIndicatorItem &item() { return *item_; }
    QQuickWindow &window() { return window_; }

    void Write(const QByteArray &nameValue)
    {
        const LcdRender::ParseResult parsed = LcdRender::ParseArguments({nameValue});
        QVERIFY2(parsed.options && parsed.options->writes.size() == 1, qPrintable(parsed.error));
        const LcdRender::PropertyWrite &write = parsed.options->writes.front();
        LcdRender::Write(write, *widget_);
        const QByteArray name = ItemPropertyName(write.property.name());
        QVariant value = write.value;
        if (write.property.metaType().id() == QMetaType::QColor)
            value = DUvada::ToQColor(write.value.toUInt()); // a system colour as the palette has it
        else if (name == "text")
            value = QString::fromLatin1(write.value.toByteArray());
        else if (write.property.isEnumType())
            value = write.value.toInt();
        QVERIFY2(item_->setProperty(name.constData(), value), name.constData());
    }

    // The item reads a material from a file: a new file for each write.
    void SetMaterial(const QByteArray &name, const QImage &material)
    {
        const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
        LcdRender::Write({meta.property(meta.indexOfProperty(name.constData())), QVariant(material)},
                         *widget_);
        QUrl url;
        if (!material.isNull()) {
            const QString file = files_.filePath(QStringLiteral("material%1.png").arg(++materials_));
            QVERIFY(material.save(file));
            url = QUrl::fromLocalFile(file);
        }
        QVERIFY(item_->setProperty(ItemPropertyName(name).constData(), url));
        // Read in the background.
        QTRY_VERIFY(!item_->materialsLoading());
    }

    void Hover(bool inside)
    {
        if (inside) {
            QEnterEvent enter(QPointF(0, 0), QPointF(0, 0), QPointF(0, 0));
            QCoreApplication::sendEvent(widget_, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(widget_, &leave);
        }
        QHoverEvent hover(inside ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(0, 0), QPointF(0, 0),
                          QPointF(0, 0));
        QCoreApplication::sendEvent(item_, &hover);
    }

    // A layout's one-off resize: afterwards each display's size follows its
    // properties again (the item's implicit size).
    void Resize(const QSize &size)
    {
        widget_->resize(size);
        item_->setSize(size);
        item_->resetWidth();
        item_->resetHeight();
    }

    void Apply(const Step &step)
    {
        switch (step.kind) {
        case Step::Write:
            Write(step.text);
            break;
        case Step::Material:
            SetMaterial(step.text, step.material);
            break;
        case Step::Enter:
        case Step::Leave:
            Hover(step.kind == Step::Enter);
            break;
        case Step::Resize:
            Resize(step.size);
            break;
        }
        QCoreApplication::processEvents();
    }

    // The widget as its parent shows it, and the item as its window does.
    QImage WidgetOnScreen()
    {
        return parent_.grab(widget_->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage ItemOnScreen()
    {
        const QImage all = window_.grabWindow().convertToFormat(QImage::Format_RGB32);
        return all.copy(QRectF(item_->position(), item_->size()).toRect());
    }

private:
    QWidget parent_;
    TDUvadaLiquidIndicator *widget_;
    QQuickWindow window_;
    LiquidIndicatorItem *item_;
    QTemporaryDir files_;
    int materials_ = 0;
};

QString FirstDifferentPixel(const QImage &is, const QImage &expected)
{
    if (is.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(is.width())
            .arg(is.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < is.height(); ++y)
        for (int x = 0; x < is.width(); ++x)
            if (is.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(is.pixel(x, y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    return {};
}

// Empty when the item's frame and clip are the widget's, else what differs.
QString FrameDifference(TDUvadaLiquidIndicator &widget, LiquidIndicatorItem &item)
{
    const TDUvadaLiquidIndicatorPrivate &state = IndicatorState(widget);
    const IndicatorFrame &frame = item.frame();
    if (state.isHovered() != item.isHovered())
        return QStringLiteral("hovered: %1 in the item, %2 in the widget")
            .arg(item.isHovered())
            .arg(state.isHovered());
    if (widget.size() != item.frameRect().size().toSize())
        return QStringLiteral("frame of %1x%2 in the item, the widget is %3x%4")
            .arg(item.frameRect().width())
            .arg(item.frameRect().height())
            .arg(widget.width())
            .arg(widget.height());
    if (frame.frameBitmap() != state.frameBitmap())
        return QStringLiteral("the frames' pixels differ: ") +
               FirstDifferentPixel(frame.frameBitmap(), state.frameBitmap());
    if (frame.clipRegion() != state.clipRegion())
        return QStringLiteral("the clip regions differ");
    return {};
}

// The largest tile's side while it lives; 0: the renderer's.
class TileLimit
{
public:
    explicit TileLimit(int side) { Quick::FrameNode::SetTileLimit(side); }
    ~TileLimit() { Quick::FrameNode::SetTileLimit(0); }
    TileLimit(const TileLimit &) = delete;
    TileLimit &operator=(const TileLimit &) = delete;
};

// The renderer Qt Quick's windows use here: the offscreen platform falls
// back to the software one, whatever the requested graphics API.
bool SoftwareRenderer()
{
    static const bool software = [] {
        QQuickWindow probe;
        probe.resize(10, 10);
        probe.show();
        if (!QTest::qWaitForWindowExposed(&probe))
            return false;
        probe.grabWindow(); // the scene graph, made
        return probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }();
    return software;
}

QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x % 256, 70 * y % 256, 255 - 30 * (x + y) % 256));
    return image;
}

} // namespace

class TestQuickFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sameScreenPixels_data();
    void sameScreenPixels();
    void newTextRepaintsTheTexture();
    void newTextsOnTiles_data();
    void newTextsOnTiles();
    void largerThanATexture();
    void randomSequences();
};

void TestQuickFrame::initTestCase()
{
    // Random values are often rejected, and each rejection logs a line.
    QLoggingCategory::setFilterRules(QStringLiteral("duvada.liquidindicator.debug=false"));
}

void TestQuickFrame::sameScreenPixels_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArrayList>("materials"); // BackMaterial, ForeMaterial: a pattern each
    QTest::addColumn<bool>("hover");

    QTest::newRow("new display") << QByteArrayList{} << QByteArrayList{} << false;
    QTest::newRow("timer display") << QByteArrayList{"IndicatorKind=ik9segment", "SignNumber=5",
                                                     "IndicatorWidth=193", "IndicatorHeight=65",
                                                     "Indicatorstring=03:00"}
                                   << QByteArrayList{} << false;
    QTest::newRow("turned, bevels, dots")
        << QByteArrayList{"IndicatorAngle=450",  "OuterBevelWidth=4",  "InnerBevelWidth=3",
                          "BevelColor=0x3070B0", "BackColor=0x404040", "Indicatorstring=12:34"}
        << QByteArrayList{} << false;
    QTest::newRow("quarter turn, matrix") << QByteArrayList{"IndicatorKind=ik5x7matrix", "IndicatorAngle=900",
                                                            "ColorScheme=csVelmor", "Indicatorstring=Ab-9"}
                                          << QByteArrayList{} << false;
    QTest::newRow("back transparent")
        << QByteArrayList{"TransparentMode=tmBackOnly", "Indicatorstring=8.8.8"} << QByteArrayList{} << false;
    QTest::newRow("all transparent, turned") << QByteArrayList{"TransparentMode=tmAll", "IndicatorAngle=300",
                                                               "ColorScheme=csPlasma", "Indicatorstring=42"}
                                             << QByteArrayList{} << false;
    QTest::newRow("materials tiled") << QByteArrayList{"MaterialMode=mmTile", "ForeMaterialMode=mmTile",
                                                       "Indicatorstring=1234"}
                                     << QByteArrayList{"BackMaterial", "ForeMaterial"} << false;
    QTest::newRow("materials stretched, light shadow")
        << QByteArrayList{"MaterialShadowMode=msmLight", "Indicatorstring=56:78"}
        << QByteArrayList{"BackMaterial", "ForeMaterial"} << false;
    QTest::newRow("hovered, both effects")
        << QByteArrayList{"MouseAction=maBoth", "Indicatorstring=12"} << QByteArrayList{} << true;
    QTest::newRow("thick, stacked cells") << QByteArrayList{"IndicatorStyle=isThick", "SignNumber=60",
                                                            "IndicatorWidth=40", "Indicatorstring=0123456789"}
                                          << QByteArrayList{} << false;
}

void TestQuickFrame::sameScreenPixels()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArrayList, materials);
    QFETCH(bool, hover);

    Pair pair;
    for (const QByteArray &write : writes)
        pair.Write(write);
    for (const QByteArray &material : materials)
        pair.SetMaterial(material, Pattern(7 + material.size() % 5, 5));
    if (hover)
        pair.Hover(true);
    QCoreApplication::processEvents();
    const QString frames = FrameDifference(pair.widget(), pair.item());
    QVERIFY2(frames.isEmpty(), qPrintable(frames));
    const QImage expected = pair.WidgetOnScreen();
    const QImage shown = pair.ItemOnScreen();
    const QString pixels = FirstDifferentPixel(shown, expected);
    if (!pixels.isEmpty()) {
        expected.save(QDir::temp().filePath(QStringLiteral("tst_quickframe-widget.png")));
        shown.save(QDir::temp().filePath(QStringLiteral("tst_quickframe-item.png")));
    }
    QVERIFY2(pixels.isEmpty(),
             qPrintable(pixels + QStringLiteral(" (both pictures saved in the temporary folder)")));
}

// A new text paints a few segments into the frame; the item must show them,
// though its frame was not rebuilt.
void TestQuickFrame::newTextRepaintsTheTexture()
{
    Pair pair;
    pair.Write("Indicatorstring=11:11");
    pair.ItemOnScreen();
    const int rebuilds = IndicatorState(pair.widget()).rebuildCount();
    for (const char *text : {"11:12", "18:88", " 0:00"}) {
        pair.Write("Indicatorstring=" + QByteArray(text));
        QCoreApplication::processEvents();
        const QString pixels = FirstDifferentPixel(pair.ItemOnScreen(), pair.WidgetOnScreen());
        QVERIFY2(pixels.isEmpty(),
                 qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(text), pixels)));
    }
    QVERIFY(!pair.item().frame().isFrameStale());
    QCOMPARE(IndicatorState(pair.widget()).rebuildCount(), rebuilds + 3); // the fast path, each time
}

void TestQuickFrame::newTextsOnTiles_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<bool>("materials");
    QTest::addColumn<int>("tileLimit"); // 0: the renderer's
    QTest::addColumn<bool>("cells");    // new texts show as cell nodes over the base

    const QByteArrayList large{"IndicatorKind=ik9segment", "SignNumber=8", "IndicatorWidth=380",
                               "IndicatorHeight=64"};
    // Without a tile limit the picture lies on a texture page (OpenGL) or is
    // drawn from a copy (software); with one, on Qt Quick's textures.
    QTest::newRow("large clock") << large << false << 0 << false;
    QTest::newRow("large clock on textures") << large << false << 4096 << true;
    QTest::newRow("large clock, back transparent")
        << large + QByteArrayList{"TransparentMode=tmBackOnly"} << false << 0 << false;
    QTest::newRow("large clock, back transparent, on textures")
        << large + QByteArrayList{"TransparentMode=tmBackOnly"} << false << 4096 << true;
    // The cells' boxes overlap: each cell node over changed pixels shows them anew.
    const QByteArrayList turned{"SignNumber=8", "IndicatorWidth=300", "IndicatorHeight=70", "IndicatorAngle=300"};
    QTest::newRow("large, turned by 30 degrees") << turned << false << 0 << false;
    QTest::newRow("large, turned by 30 degrees, on textures") << turned << false << 4096 << true;
    QTest::newRow("large, materials") << large << true << 0 << false;
    QTest::newRow("base in tiles of 64") << large << false << 64 << true;
    QTest::newRow("tiles of 16, smaller than a cell") << large << false << 16 << false;
    QTest::newRow("tiles of 23, transparent, turned")
        << QByteArrayList{"SignNumber=8", "IndicatorWidth=300", "IndicatorHeight=70", "IndicatorAngle=300",
                          "TransparentMode=tmBackOnly"}
        << true << 23 << false;
    QTest::newRow("small display, shown whole") << QByteArrayList{"SignNumber=8"} << false << 0 << false;
}

// A run of new texts, which repaint only changed cells: on the screen the
// item's pixels stay the widget's, on whatever tiles and cell nodes.
void TestQuickFrame::newTextsOnTiles()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(bool, materials);
    QFETCH(int, tileLimit);
    QFETCH(bool, cells);
    const TileLimit limit(tileLimit);
    Pair pair;
    for (const QByteArray &write : writes)
        pair.Write(write);
    if (materials) {
        pair.SetMaterial("BackMaterial", Pattern(11, 7));
        pair.SetMaterial("ForeMaterial", Pattern(5, 9));
    }
    for (const char *text :
         {"12:34:56", "12:34:57", "12:35:00", "99:99:99", "12:34:57", " 1:-2:8.", "12:34:56"}) {
        pair.Write("Indicatorstring=" + QByteArray(text));
        QCoreApplication::processEvents();
        const QString frames = FrameDifference(pair.widget(), pair.item());
        QVERIFY2(frames.isEmpty(), qPrintable(frames));
        QVERIFY(!pair.item().frame().isFrameStale()); // repainted in place
        const QString pixels = FirstDifferentPixel(pair.ItemOnScreen(), pair.WidgetOnScreen());
        QVERIFY2(pixels.isEmpty(),
                 qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(text), pixels)));
    }
    // The cells' textures come from the window's cache (on the software
    // renderer the scene graph syncs on this thread, where it can be read).
    if (SoftwareRenderer() && tileLimit > 0)
        QCOMPARE(Quick::TextureCache::Of(pair.window())->size() > 0, cells);
}

// A display wider than the largest texture (OpenGL on llvmpipe: 16384;
// the software renderer has no limit, so tiles of 4096 stand in): its far
// end, where the last tile lies, shows the frame's pixels, also after new
// texts.
void TestQuickFrame::largerThanATexture()
{
    const TileLimit limit(SoftwareRenderer() ? 4096 : 0);
    Pair pair;
    for (const char *write : {"SignNumber=60", "IndicatorWidth=17000", "IndicatorHeight=40"})
        pair.Write(write);
    const QPoint place(390 - 17000, 9);
    pair.item().setPosition(place);
    for (const char *text : {"", "1234567890", "1234567891"}) {
        pair.Write("Indicatorstring=" + QByteArray(text));
        QCoreApplication::processEvents();
        const QImage &frame = pair.item().frame().frameBitmap();
        QCOMPARE(frame.size(), QSize(17000, 40));
        const QImage window = pair.window().grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect shown = window.rect() & QRect(place, frame.size());
        QCOMPARE(shown, QRect(0, 9, 390, 40));
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if (window.pixel(x, y) != frame.pixel(QPoint(x, y) - place))
                    QFAIL(qPrintable(QStringLiteral("after \"%1\", window pixel %2,%3")
                                         .arg(QLatin1String(text))
                                         .arg(x)
                                         .arg(y)));
    }
}

void TestQuickFrame::randomSequences()
{
    const std::uint64_t seed =
        RandomSteps::EnvironmentNumber("INFUZO_QUICK_SEED", QRandomGenerator::global()->generate64());
    const std::uint64_t cases = RandomSteps::EnvironmentNumber("INFUZO_QUICK_CASES", 300);
    qInfo("seed %" PRIu64 " (replay: INFUZO_QUICK_SEED=%" PRIu64 ")", seed, seed);
    for (std::uint64_t index = 0; index < cases; ++index) {
        const Steps steps = RandomSteps::RandomCase(seed, index);
        Pair pair;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            pair.Apply(steps[i]);
            if (QTest::currentTestFailed())
                return;
            const QString difference = FrameDifference(pair.widget(), pair.item());
            if (difference.isEmpty())
                continue;
            QStringList shown;
            for (std::size_t j = 0; j <= i; ++j)
                shown << steps[j].Describe();
            QFAIL(qPrintable(QStringLiteral("case %1, after step %2 of: %3\n%4\nreplay: INFUZO_QUICK_SEED=%5")
                                 .arg(index)
                                 .arg(i + 1)
                                 .arg(shown.join(QLatin1Char(' ')), difference)
                                 .arg(seed)));
        }
    }
}

QTEST_MAIN(TestQuickFrame)
#include "tst_quickframe.moc"
