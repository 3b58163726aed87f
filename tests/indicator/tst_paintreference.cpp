// The widget's frame against the reference painter, pixel for pixel, frame
// and clip region: a table of known cases, then random property sequences.
//
// The random run draws INFUZO_PAINT_CASES sequences (2000 by default) from a
// seed that changes with every run and is printed; INFUZO_PAINT_SEED replays a
// run and INFUZO_PAINT_CASE one case of it. Before changing the painting, run
// the long version:
//
//   INFUZO_PAINT_CASES=100000 build/tests/indicator/tst_paintreference
#include "referencepainter.h"

#include "arguments.h"
#include "duvadaliquidindicator.h"
#include "duvadaliquidindicator_p.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cinttypes>
#include <limits>
#include <memory>

using namespace Indicator;

namespace {

// A small deterministic generator (splitmix64), the same on every platform,
// so that a seed printed by one run replays anywhere.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [low, high].
    std::int64_t Range(std::int64_t low, std::int64_t high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(span == 0 ? Next() : Next() % span);
    }
    bool Chance(int percent) { return Range(0, 99) < percent; }
    template <typename T, std::size_t N> const T &Pick(const std::array<T, N> &items)
    {
        return items[static_cast<std::size_t>(Range(0, N - 1))];
    }

private:
    std::uint64_t state_;
};

// One step of a case: a property write in lcd-render's Name=Value form, a
// generated material, the mouse entering or leaving, or a resize of the
// widget by its parent's layout.
struct Step {
    enum Kind { Write, Material, Enter, Leave, Resize };
    Step(Kind k, QByteArray t = {}, QImage m = {}, QSize s = {})
        : kind(k), text(std::move(t)), material(std::move(m)), size(s)
    {
    }

    Kind kind;
    // False: the next step follows before the events this one posted (a
    // deferred rebuild) run; the frame is compared after that next step, both
    // before and after those events run.
    bool settle = true;
    QByteArray text; // Write: Name=Value; Material: the property's name
    QImage material; // Material: the image (null: no material)
    QSize size;      // Resize: the new size
    QString Describe() const;
};

QString Step::Describe() const
{
    switch (kind) {
    case Write:
        return QString::fromLatin1(text) + (settle ? QString() : QStringLiteral("(unsettled)"));
    case Material:
        if (material.isNull())
            return QStringLiteral("%1=<none>").arg(QString::fromLatin1(text));
        return QStringLiteral("%1=<%2x%3 format %4>")
            .arg(QString::fromLatin1(text))
            .arg(material.width())
            .arg(material.height())
            .arg(static_cast<int>(material.format()));
    case Enter:
        return settle ? QStringLiteral("--hover") : QStringLiteral("--hover(unsettled)");
    case Leave:
        return settle ? QStringLiteral("--leave") : QStringLiteral("--leave(unsettled)");
    case Resize:
        return QStringLiteral("--resize %1x%2").arg(size.width()).arg(size.height());
    }
    return {};
}

using Steps = std::vector<Step>;

QByteArray Write(const char *name, std::int64_t value)
{
    return QByteArray(name) + '=' + QByteArray::number(static_cast<qlonglong>(value));
}

std::int64_t AnyInt32(Rng &rng)
{
    return rng.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

std::int64_t Angle(Rng &rng)
{
    static constexpr std::array<std::int64_t, 20> kEdges{0,    449,  450,  451,  900,  1349, 1350,
                                                         1351, 1800, 2249, 2250, 2251, 2700, 3150,
                                                         3151, 3599, 3600, -1,   -450, 7650};
    switch (rng.Range(0, 4)) {
    case 0:
        return rng.Pick(kEdges);
    case 1:
        return AnyInt32(rng);
    case 2:
        return rng.Range(-8, 8) * 450 + rng.Range(-1, 1);
    default:
        return rng.Range(0, 3599);
    }
}

// Mostly screen sizes, often the degenerate ones.
std::int64_t Side(Rng &rng, std::int64_t normalHigh)
{
    if (rng.Chance(20))
        return rng.Range(-1, 3);
    if (rng.Chance(25))
        return rng.Range(4, 30);
    return rng.Range(30, normalHigh);
}

std::int64_t BevelWidth(Rng &rng)
{
    static constexpr std::array<std::int64_t, 5> kHuge{100000, 40000000, std::numeric_limits<std::int32_t>::max(),
                                                       -3, 0};
    if (rng.Chance(5))
        return rng.Pick(kHuge);
    if (rng.Chance(25))
        return rng.Range(7, 60);
    return rng.Range(0, 6);
}

QByteArray Color(Rng &rng)
{
    if (rng.Chance(10)) // a system colour
        return "0x" + QByteArray::number(0x80000000u | static_cast<unsigned>(rng.Range(0, 30)), 16);
    if (rng.Chance(5))
        return QByteArray::number(static_cast<unsigned>(rng.Next()));
    return "0x" + QByteArray::number(static_cast<unsigned>(rng.Range(0, 0xFFFFFF)), 16);
}

QByteArray Text(Rng &rng)
{
    static constexpr char kChars[] = "0123456789::..--  AbCdEfHLPU_oOr";
    QByteArray text;
    const auto length = rng.Range(0, 14);
    for (std::int64_t i = 0; i < length; ++i) {
        if (rng.Chance(5)) {
            const auto byte = static_cast<unsigned>(rng.Range(0, 255));
            text += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            text += kChars[rng.Range(0, sizeof kChars - 2)];
        }
    }
    return text;
}

QImage Material(Rng &rng)
{
    if (rng.Chance(30))
        return QImage();
    static constexpr std::array<QImage::Format, 6> kFormats{QImage::Format_RGB32,     QImage::Format_RGB888,
                                                            QImage::Format_ARGB32,    QImage::Format_Indexed8,
                                                            QImage::Format_Grayscale8, QImage::Format_RGB16};
    const QSize size(static_cast<int>(rng.Range(1, 9)), static_cast<int>(rng.Range(1, 9)));
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, static_cast<QRgb>(rng.Next()) | 0xFF000000u);
    return image.convertToFormat(rng.Pick(kFormats));
}

template <typename Enum> QByteArray EnumWrite(Rng &rng, const char *name)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    return QByteArray(name) + '=' + meta.key(static_cast<int>(rng.Range(0, meta.keyCount() - 1)));
}

Step RandomStep(Rng &rng)
{
    switch (rng.Range(0, 29)) {
    case 0: case 1:
        return {Step::Write, Write("IndicatorWidth", Side(rng, 260)), {}};
    case 2: case 3:
        return {Step::Write, Write("IndicatorHeight", Side(rng, 120)), {}};
    case 4: case 5: case 6:
        return {Step::Write, Write("IndicatorAngle", Angle(rng)), {}};
    case 7:
        return {Step::Write, Write("SignNumber", rng.Chance(10) ? rng.Range(-1, 60) : rng.Range(1, 12)), {}};
    case 8:
        return {Step::Write, Write("IndicatorGap", rng.Chance(10) ? rng.Range(-1, 60) : rng.Range(0, 6)), {}};
    case 9: case 10:
        return {Step::Write, "Indicatorstring=" + Text(rng), {}};
    case 11:
        return {Step::Write, EnumWrite<TIAIndicatorKind>(rng, "IndicatorKind"), {}};
    case 12:
        return {Step::Write, EnumWrite<TIABevelKind>(rng, "OuterBevel"), {}};
    case 13:
        return {Step::Write, EnumWrite<TIABevelKind>(rng, "InnerBevel"), {}};
    case 14:
        return {Step::Write, Write("OuterBevelWidth", BevelWidth(rng)), {}};
    case 15:
        return {Step::Write, Write("InnerBevelWidth", BevelWidth(rng)), {}};
    case 16: {
        static constexpr std::array<const char *, 5> kColors{"BevelColor", "BackColor", "NumberForeColor",
                                                            "NumberForeColor1", "NumberBackColor"};
        return {Step::Write, QByteArray(rng.Pick(kColors)) + '=' + Color(rng), {}};
    }
    case 17:
        return {Step::Write, EnumWrite<TIAIndicatorStyle>(rng, "IndicatorStyle"), {}};
    case 18:
        return {Step::Write, EnumWrite<TIAMouseAction>(rng, "MouseAction"), {}};
    case 19: case 20:
        return {Step::Write, EnumWrite<TIATransparentMode>(rng, "TransparentMode"), {}};
    case 21:
        return {Step::Write, EnumWrite<TIAColorScheme>(rng, "ColorScheme"), {}};
    case 22:
        return {Step::Material, "BackMaterial", Material(rng)};
    case 23:
        return {Step::Material, "ForeMaterial", Material(rng)};
    case 24:
        return {Step::Write, EnumWrite<TIAMaterialShadowMode>(rng, "MaterialShadowMode"), {}};
    case 25:
        return {Step::Write, EnumWrite<TIAMaterialMode>(rng, rng.Chance(50) ? "MaterialMode" : "ForeMaterialMode"),
                {}};
    case 26:
        return {Step::Resize, {}, {}, QSize(static_cast<int>(Side(rng, 300)), static_cast<int>(Side(rng, 150)))};
    default:
        return {rng.Chance(60) ? Step::Enter : Step::Leave, {}, {}};
    }
}

Steps RandomCase(std::uint64_t seed, std::uint64_t index)
{
    Rng rng(seed ^ (index * 0xD1B54A32D192ED03ull));
    Steps steps;
    const auto count = rng.Range(1, 10);
    for (std::int64_t i = 0; i < count; ++i) {
        steps.push_back(RandomStep(rng));
        // A new text written while a rebuild is still posted, as a program
        // does when it changes the scheme or the mouse moves between two ticks.
        const Step &last = steps.back();
        const bool defers = last.kind == Step::Enter || last.kind == Step::Leave ||
                            (last.kind == Step::Write && last.text.startsWith("ColorScheme="));
        if (defers && rng.Chance(30)) {
            steps.back().settle = false;
            steps.push_back({Step::Write, "Indicatorstring=" + Text(rng)});
        }
    }
    // Then often a few new texts in a row, as a clock or a counter writes
    // them, on whatever the writes before left.
    const auto texts = rng.Chance(60) ? rng.Range(1, 4) : 0;
    for (std::int64_t i = 0; i < texts; ++i) {
        if (rng.Chance(50))
            steps.push_back({Step::Write, "Indicatorstring=" + Text(rng)});
        else
            steps.push_back({Step::Write, QByteArray("Indicatorstring=") + QByteArray::number(rng.Range(0, 59)) +
                                              ':' + QByteArray::number(rng.Range(0, 59)).rightJustified(2, '0')});
    }
    return steps;
}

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
            write.property.write(widget_, write.value);
            break;
        }
        case Step::Material:
            widget_->setProperty(step.text.constData(), step.material);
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

std::uint64_t EnvironmentNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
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
    seed_ = EnvironmentNumber("INFUZO_PAINT_SEED", QRandomGenerator::global()->generate64());
    if (qEnvironmentVariableIsSet("INFUZO_PAINT_CASE")) {
        const std::uint64_t only = EnvironmentNumber("INFUZO_PAINT_CASE", 0);
        QTest::addRow("case %llu", static_cast<unsigned long long>(only)) << quint64{only} << quint64{only + 1};
    } else {
        const std::uint64_t cases = EnvironmentNumber("INFUZO_PAINT_CASES", 2000);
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
        const Steps steps = RandomCase(seed_, index);
        Stage stage;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // After a step whose events have not run, a new text must show
            // the current look at once; writing the same text again does nothing.
            const QByteArray textBefore = stage.widget().Indicatorstring();
            const bool afterUnsettled = i > 0 && !steps[i - 1].settle;
            Step step = steps[i];
            step.settle = step.settle && !afterUnsettled;
            stage.Apply(step);
            if (QTest::currentTestFailed())
                return;
            if (!steps[i].settle)
                continue;
            QStringList differences;
            if (afterUnsettled && stage.widget().Indicatorstring() != textBefore)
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
