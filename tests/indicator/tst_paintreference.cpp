// The widget's frame against the reference painter, pixel for pixel, frame
// and clip region: a table of known cases, then random property sequences.
//
// The random run draws INFUZO_PAINT_CASES sequences (2000 by default) from a
// seed that changes with every run and is printed; INFUZO_PAINT_SEED replays a
// run and INFUZO_PAINT_CASE one case of it. Before changing the painting, run
// the long version:
//
//   INFUZO_PAINT_CASES=100000 build/tests/indicator/tst_paintreference
#include "randomsteps.h"
#include "referencepainter.h"

#include "arguments.h"
#include "duvadaliquidindicator.h"
#include "duvadaliquidindicator_p.h"
#include "painting.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

#include <cinttypes>
#include <memory>

using namespace DUvada;

namespace {

using RandomSteps::Step;
using RandomSteps::Steps;

// The widget as lcd-render shows it: in a parent window, loaded, each step
// followed by the events it posts.
class Stage
{
public:
    Stage() : widget_(new TDUvadaLiquidIndicator(&parent_))
    {
        parent_.show();
        QCoreApplication::processEvents();
        widget_->Loaded();
        QCoreApplication::processEvents();
    }

    TDUvadaLiquidIndicator &widget() { return *widget_; }

    void Apply(const Step &step)
    {
        switch (step.kind) {
        case Step::Write: {
            const LcdRender::ParseResult parsed = LcdRender::ParseArguments({step.text});
            QVERIFY2(parsed.options && parsed.options->writes.size() == 1, qPrintable(parsed.error));
            const LcdRender::PropertyWrite &write = parsed.options->writes.front();
            LcdRender::Write(write, *widget_);
            break;
        }
        case Step::Material:
        {
            const QMetaObject &meta = TDUvadaLiquidIndicator::staticMetaObject;
            const QMetaProperty property = meta.property(meta.indexOfProperty(step.text.constData()));
            LcdRender::Write({property, QVariant(step.material)}, *widget_);
        }
            break;
        case Step::Enter: {
            const QPointF inside(0, 0);
            QEnterEvent enter(inside, inside, widget_->mapToGlobal(inside));
            QCoreApplication::sendEvent(widget_, &enter);
            break;
        }
        case Step::Leave: {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(widget_, &leave);
            break;
        }
        case Step::Resize:
            widget_->resize(step.size);
            break;
        }
        if (step.settle)
            Settle();
    }

    // Runs what the steps posted: deferred rebuilds, hover.
    static void Settle() { QCoreApplication::processEvents(); }

private:
    QWidget parent_;
    TDUvadaLiquidIndicator *widget_;
};

QString Hex(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// The clip region's pixels within the frame, as a mask.
Reference::PixelMask MaskOf(const QRegion &region, QSize frame)
{
    Reference::PixelMask mask(frame);
    for (const QRect &rect : region & QRect(QPoint(0, 0), frame))
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                mask.set(x, y, true);
    return mask;
}

// Where the widget's frame and clip differ from the reference's: empty when
// they agree, else the first few differences, one a line.
QStringList Differences(const TDUvadaLiquidIndicator &widget)
{
    constexpr int kShown = 8;
    const Reference::Frame expected = Reference::Paint(widget);
    const TDUvadaLiquidIndicatorPrivate &state = IndicatorState(widget);
    const QImage &frame = state.frameBitmap();
    QStringList found;
    if (frame.size() != expected.image.size())
        return {QStringLiteral("frame size %1x%2, expected %3x%4")
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(expected.image.width())
                    .arg(expected.image.height())};
    if (state.clipRegion().has_value() != expected.clip.has_value())
        return {QStringLiteral("clip region %1, expected %2")
                    .arg(state.clipRegion() ? "present" : "absent", expected.clip ? "present" : "absent")};
    const std::optional<Reference::PixelMask> clip =
        state.clipRegion() ? std::optional(MaskOf(*state.clipRegion(), frame.size())) : std::nullopt;
    for (int y = 0; y < frame.height() && found.size() < kShown; ++y) {
        for (int x = 0; x < frame.width() && found.size() < kShown; ++x) {
            const QRgb is = reinterpret_cast<const QRgb *>(frame.constScanLine(y))[x] & 0xFFFFFFu;
            const QRgb should = reinterpret_cast<const QRgb *>(expected.image.constScanLine(y))[x] & 0xFFFFFFu;
            if (is != should)
                found << QStringLiteral("pixel (%1, %2): %3, expected %4").arg(x).arg(y).arg(Hex(is), Hex(should));
            if (clip && clip->at(x, y) != expected.clip->at(x, y))
                found << QStringLiteral("clip at (%1, %2): %3, expected %4")
                             .arg(x)
                             .arg(y)
                             .arg(clip->at(x, y) ? "shown" : "hidden", expected.clip->at(x, y) ? "shown" : "hidden");
        }
    }
    return found;
}

// A new text is shown by repainting only the rectangle the widget asked Qt
// to repaint: every frame pixel that changed must lie inside it, or the
// screen keeps the old one. Empty when they do, else the first few outside.
QStringList ChangedOutsideAsked(const QImage &before, const TDUvadaLiquidIndicator &widget)
{
    constexpr int kShown = 8;
    const TDUvadaLiquidIndicatorPrivate &state = IndicatorState(widget);
    const QImage &after = state.frameBitmap();
    const QRect asked = state.lastRepaintAsked();
    const QRect askedPixels = ScaledRect(asked, after.devicePixelRatio());
    if (after.size() != before.size())
        return asked.contains(widget.rect()) ? QStringList()
                                             : QStringList{QStringLiteral("a new frame size, but only (%1, %2) "
                                                                          "%3x%4 asked to be repainted")
                                                               .arg(asked.x())
                                                               .arg(asked.y())
                                                               .arg(asked.width())
                                                               .arg(asked.height())};
    QStringList found;
    for (int y = 0; y < after.height() && found.size() < kShown; ++y)
        for (int x = 0; x < after.width() && found.size() < kShown; ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !askedPixels.contains(x, y))
                found << QStringLiteral("pixel (%1, %2) changed outside the repainted (%3, %4) %5x%6")
                             .arg(x)
                             .arg(y)
                             .arg(askedPixels.x())
                             .arg(askedPixels.y())
                             .arg(askedPixels.width())
                             .arg(askedPixels.height());
    return found;
}

} // namespace

class TestPaintReference : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void knownFrames_data();
    void knownFrames();
    void textWhileRebuildPosted_data();
    void textWhileRebuildPosted();
    void randomSequences_data();
    void randomSequences();

private:
    std::uint64_t seed_ = 0;
    // A widget that lives through the whole run, as in a program with several
    // displays: whatever the painting keeps between frames stays.
    std::unique_ptr<Stage> keeper_;
};

void TestPaintReference::initTestCase()
{
    // Random values are often rejected, and each rejection logs a line.
    QLoggingCategory::setFilterRules(QStringLiteral("duvada.liquidindicator.debug=false"));
    keeper_ = std::make_unique<Stage>();
}

void TestPaintReference::knownFrames_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::addColumn<QRgb>("color");

    const QRgb unlit = qRgb(211, 211, 211);
    QTest::newRow("turned colon dots inside two bevels")
        << QByteArrayList{"IndicatorAngle=450", "OuterBevel=bkUP",          "InnerBevel=bkDown",
                          "OuterBevelWidth=4",  "InnerBevelWidth=3",        "BevelColor=0x3070B0",
                          "BackColor=0x404040", "Indicatorstring=12:34"}
        << QList<QPoint>{{96, 58}, {95, 59}, {96, 59}, {97, 59}, {96, 60}, {97, 60}} << unlit;
    QTest::newRow("turned, wide outer bevel, transparent")
        << QByteArrayList{"OuterBevelWidth=18", "InnerBevelWidth=1", "IndicatorAngle=450",
                          "BevelColor=0x2060A0", "TransparentMode=tmAll", "Indicatorstring=12:34"}
        << QList<QPoint>{{83, 72}} << unlit;
    QTest::newRow("turned, one pixel high")
        << QByteArrayList{"IndicatorHeight=1", "IndicatorAngle=450", "BevelColor=0x2060A0",
                          "Indicatorstring=12:34"}
        << QList<QPoint>{} << QRgb{};
    // Bevels wider than half the indicator: their quads cross themselves.
    QTest::newRow("crossed bevel quads") << QByteArrayList{"IndicatorHeight=40", "OuterBevelWidth=30",
                                                           "InnerBevelWidth=9", "IndicatorAngle=300"}
                                         << QList<QPoint>{} << QRgb{};
    QTest::newRow("timer display") << QByteArrayList{"IndicatorKind=ik9segment", "SignNumber=5",
                                                     "IndicatorWidth=193", "IndicatorHeight=65",
                                                     "Indicatorstring=03:00"}
                                   << QList<QPoint>{} << QRgb{};
}

void TestPaintReference::knownFrames()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QList<QPoint>, pixels);
    QFETCH(QRgb, color);

    Stage stage;
    for (const QByteArray &write : writes)
        stage.Apply({Step::Write, write, {}});
    const QStringList differences = Differences(stage.widget());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    const QImage &frame = IndicatorState(stage.widget()).frameBitmap();
    for (const QPoint &p : pixels)
        QCOMPARE(Hex(frame.pixel(p)), Hex(color));
}

// A new text written before a posted rebuild has run must show the look the
// properties have now, not the one of the last frame.
void TestPaintReference::textWhileRebuildPosted_data()
{
    QTest::addColumn<QByteArrayList>("setUp");
    QTest::addColumn<bool>("hover"); // else the scheme changes
    QTest::newRow("scheme changed") << QByteArrayList{"Indicatorstring=12:34"} << false;
    QTest::newRow("hovered, colour effect") << QByteArrayList{"MouseAction=maColor", "Indicatorstring=12:34"}
                                            << true;
    QTest::newRow("hovered, width effect") << QByteArrayList{"MouseAction=maWidth", "Indicatorstring=12:34"}
                                           << true;
}

void TestPaintReference::textWhileRebuildPosted()
{
    QFETCH(QByteArrayList, setUp);
    QFETCH(bool, hover);

    Stage stage;
    for (const QByteArray &write : setUp)
        stage.Apply({Step::Write, write});
    Step posting = hover ? Step{Step::Enter} : Step{Step::Write, "ColorScheme=csPlasma"};
    posting.settle = false;
    stage.Apply(posting);
    Step text{Step::Write, "Indicatorstring=12:35"};
    text.settle = false;
    stage.Apply(text);
    const QStringList differences = Differences(stage.widget());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TestPaintReference::randomSequences_data()
{
    QTest::addColumn<quint64>("first");
    QTest::addColumn<quint64>("end");

    // Blocks of cases, so that a long run stays within the test runner's time
    // limit for one test function.
    constexpr std::uint64_t kBlock = 500;
    seed_ = RandomSteps::EnvironmentNumber("INFUZO_PAINT_SEED", QRandomGenerator::global()->generate64());
    if (qEnvironmentVariableIsSet("INFUZO_PAINT_CASE")) {
        const std::uint64_t only = RandomSteps::EnvironmentNumber("INFUZO_PAINT_CASE", 0);
        QTest::addRow("case %llu", static_cast<unsigned long long>(only)) << quint64{only} << quint64{only + 1};
    } else {
        const std::uint64_t cases = RandomSteps::EnvironmentNumber("INFUZO_PAINT_CASES", 2000);
        for (std::uint64_t first = 0; first < cases; first += kBlock) {
            const std::uint64_t end = std::min(first + kBlock, cases);
            QTest::addRow("cases %llu to %llu", static_cast<unsigned long long>(first),
                          static_cast<unsigned long long>(end - 1))
                << quint64{first} << quint64{end};
        }
    }
    qInfo("seed %" PRIu64 " (replay: INFUZO_PAINT_SEED=%" PRIu64 ")", seed_, seed_);
}

void TestPaintReference::randomSequences()
{
    QFETCH(quint64, first);
    QFETCH(quint64, end);

    for (std::uint64_t index = first; index < end; ++index) {
        const Steps steps = RandomSteps::RandomCase(seed_, index);
        Stage stage;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // After a step whose events have not run, a new text must show
            // the current look at once; writing the same text again does nothing.
            const QByteArray textBefore = stage.widget().Indicatorstring();
            const bool afterUnsettled = i > 0 && !steps[i - 1].settle;
            Step step = steps[i];
            step.settle = step.settle && !afterUnsettled;
            // What a text change repaints on the screen, after settled steps
            // (an unsettled one may have asked for more).
            const bool repaintChecked = step.kind == Step::Write && i > 0 && steps[i - 1].settle;
            const QImage frameBefore =
                repaintChecked ? IndicatorState(stage.widget()).frameBitmap().copy() : QImage();
            stage.Apply(step);
            if (QTest::currentTestFailed())
                return;
            QStringList differences;
            if (repaintChecked && stage.widget().Indicatorstring() != textBefore)
                differences = ChangedOutsideAsked(frameBefore, stage.widget());
            if (!steps[i].settle && differences.isEmpty())
                continue;
            if (differences.isEmpty() && afterUnsettled && stage.widget().Indicatorstring() != textBefore)
                differences = Differences(stage.widget()); // before the posted events run
            if (differences.isEmpty()) {
                Stage::Settle();
                differences = Differences(stage.widget());
            }
            if (differences.isEmpty())
                continue;
            QStringList shown;
            for (std::size_t j = 0; j <= i; ++j)
                shown << steps[j].Describe();
            QFAIL(qPrintable(QStringLiteral("case %1, after step %2 of: %3\n%4\nreplay: INFUZO_PAINT_SEED=%5 "
                                            "INFUZO_PAINT_CASE=%1 %6 randomSequences")
                                 .arg(index)
                                 .arg(i + 1)
                                 .arg(shown.join(QLatin1Char(' ')), differences.join(QLatin1Char('\n')))
                                 .arg(seed_)
                                 .arg(QCoreApplication::applicationFilePath())));
        }
    }
}

QTEST_MAIN(TestPaintReference)
#include "tst_paintreference.moc"
