// The display's costs per new second, per unchanged text and per exposure,
// next to what Qt's own QLCDNumber costs for the same work.
#include "benchtexts.h"
#include "benchtextures.h"
#include "copiedpicture.h"
#include "dashboardload.h"
#include "duvadaliquidindicator_p.h"
#include "f_infuzo.h"
#include "layout.h"
#include "painting.h"

#include <QApplication>
#include <QImage>
#include <QLCDNumber>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using DUvada::IndicatorState;
using DUvada::TDUvadaLiquidIndicator;

namespace {

constexpr int kTimerWidth = 193;
constexpr int kTimerHeight = 65;

QImage Canvas(const QSize &size = QSize(kTimerWidth, kTimerHeight))
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}

// A canvas for the widget at its device pixel ratio, as its window's backing
// store has it (QT_SCALE_FACTOR=2 measures the display at ratio 2).
QImage CanvasFor(const QWidget &widget)
{
    const double ratio = widget.devicePixelRatioF();
    QImage canvas = Canvas(
        QSize(DUvada::DeviceSize(widget.width(), ratio), DUvada::DeviceSize(widget.height(), ratio)));
    canvas.setDevicePixelRatio(ratio);
    return canvas;
}

// The timer window's display, set up as the window sets it up.
std::unique_ptr<TDUvadaLiquidIndicator> TimerDisplay()
{
    auto lcd = std::make_unique<TDUvadaLiquidIndicator>();
    lcd->setGeometry(0, 0, kTimerWidth, kTimerHeight);
    SetUpTimerDisplay(*lcd);
    return lcd;
}

// The clock texts as the widget (bytes) or QLCDNumber (a string) takes them.
template <typename Text> const std::vector<Text> &ClockTextsAs()
{
    static const std::vector<Text> texts = [] {
        std::vector<Text> all;
        for (const std::string &text : Bench::ClockTexts())
            all.emplace_back(Text::fromStdString(text));
        return all;
    }();
    return texts;
}

// Every second of a countdown in turn: a new text and a paint of the widget.
// Before each one, `between` runs untimed, if given (pausing the timer costs
// more than a new second).
void NewSeconds(benchmark::State &state, TDUvadaLiquidIndicator &lcd,
                const std::function<void()> &between = nullptr)
{
    QImage canvas = CanvasFor(lcd);
    const auto &texts = ClockTextsAs<QByteArray>();
    std::size_t next = 0;
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        lcd.setIndicatorstring(texts[next]);
        // What a window repaints: the part the widget asked for.
        const QRect asked = IndicatorState(lcd).lastRepaintAsked();
        lcd.render(&canvas, asked.topLeft(), QRegion(asked));
        next = (next + 1) % texts.size();
    }
    benchmark::DoNotOptimize(canvas.constBits());
}

void BM_TimerDisplayNewSecond(benchmark::State &state)
{
    NewSeconds(state, *TimerDisplay());
}
BENCHMARK(BM_TimerDisplayNewSecond);

// The same display turned by 45 degrees (182 x 182).
void BM_TimerDisplayNewSecondTurned(benchmark::State &state)
{
    QWidget parent;
    auto *lcd = new TDUvadaLiquidIndicator(&parent);
    lcd->setGeometry(0, 0, kTimerWidth, kTimerHeight);
    SetUpTimerDisplay(*lcd);
    lcd->setIndicatorAngle(450);
    NewSeconds(state, *lcd);
}
BENCHMARK(BM_TimerDisplayNewSecondTurned);

// A new second as a program that did other work in between meets it: 64 MB
// written before each one pushes the display's data out of the caches.
void FlushCaches(std::vector<std::uint64_t> &other)
{
    for (std::size_t i = 0; i < other.size(); i += 8) // a write to each cache line
        other[i] += i;
    benchmark::ClobberMemory();
}

// The setter's share of bench/dashboard: 100 displays of eight digits in one
// shown window, each given its next number in turn. After each round the
// window repaints, untimed, and Qt's dirty area starts empty again. With an
// argument, that many MB are written after the repaint too: on the dashboard
// the X server and the other programs run between two ticks.
void BM_DashboardNewTexts(benchmark::State &state)
{
    using namespace Dashboard;
    QWidget window;
    std::vector<TDUvadaLiquidIndicator *> displays;
    for (int k = 0; k < kDisplays; ++k) {
        auto *lcd = new TDUvadaLiquidIndicator(&window);
        lcd->setSignNumber(kDigits);
        lcd->setIndicatorWidth(kDisplayWidth);
        lcd->setIndicatorHeight(kDisplayHeight);
        lcd->move(k % kColumns * (kDisplayWidth + 2), k / kColumns * (kDisplayHeight + 2));
        lcd->setIndicatorstring(NumberAt(k, 0));
        displays.push_back(lcd);
    }
    window.resize(kColumns * (kDisplayWidth + 2), kDisplays / kColumns * (kDisplayHeight + 2));
    window.show();
    QApplication::processEvents();
    std::vector<std::uint64_t> other(std::size_t(state.range(0)) << 17);
    long long tick = 1;
    int k = 0;
    for (auto _ : state) {
        displays[std::size_t(k)]->setIndicatorstring(NumberAt(k, tick));
        if (++k == kDisplays) {
            state.PauseTiming();
            QApplication::processEvents();
            FlushCaches(other);
            k = 0;
            ++tick;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DashboardNewTexts)->Arg(0)->Arg(8)->Arg(64);

void BM_TimerDisplayNewSecondColdCaches(benchmark::State &state)
{
    std::vector<std::uint64_t> other(std::size_t{64} << 17); // 64 MB
    NewSeconds(state, *TimerDisplay(), [&other] { FlushCaches(other); });
    benchmark::DoNotOptimize(other.data());
}
BENCHMARK(BM_TimerDisplayNewSecondColdCaches);

// The widget's own part of the cold new second: the new text alone, which
// repaints the changed segments into the frame and asks for the repaint.
void BM_TimerDisplayNewTextColdCaches(benchmark::State &state)
{
    std::vector<std::uint64_t> other(std::size_t{64} << 17); // 64 MB
    const auto lcd = TimerDisplay();
    benchmark::DoNotOptimize(IndicatorState(*lcd).frameBitmap().constBits()); // a frame to repaint into
    const auto &texts = ClockTextsAs<QByteArray>();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FlushCaches(other);
        state.ResumeTiming();
        lcd->setIndicatorstring(texts[next]);
        next = (next + 1) % texts.size();
    }
    benchmark::DoNotOptimize(other.data());
}
BENCHMARK(BM_TimerDisplayNewTextColdCaches);

// Renders the `asked` part of the widget, each time after the caches were
// flushed, as a window repaints it.
void RendersAfterFlushes(benchmark::State &state, QWidget &widget, const QRect &asked)
{
    std::vector<std::uint64_t> other(std::size_t{64} << 17); // 64 MB
    QImage canvas = CanvasFor(widget);
    widget.render(&canvas);
    for (auto _ : state) {
        state.PauseTiming();
        FlushCaches(other);
        state.ResumeTiming();
        widget.render(&canvas, asked.topLeft(), QRegion(asked));
    }
    benchmark::DoNotOptimize(other.data());
    benchmark::DoNotOptimize(canvas.constBits());
}

// What a new second asks to repaint: the display after its first two texts.
QRect AskedBySecondText(TDUvadaLiquidIndicator &lcd)
{
    QImage canvas = CanvasFor(lcd);
    lcd.render(&canvas);
    lcd.setIndicatorstring(ClockTextsAs<QByteArray>()[1]); // one second after the first
    return IndicatorState(lcd).lastRepaintAsked();
}

// The rest of the cold new second: the same flush, then only the render of
// what a new second asks to repaint, through Qt's QWidget::render.
void BM_TimerDisplayRenderColdCaches(benchmark::State &state)
{
    const auto lcd = TimerDisplay();
    const QRect asked = AskedBySecondText(*lcd);
    RendersAfterFlushes(state, *lcd, asked);
}
BENCHMARK(BM_TimerDisplayRenderColdCaches);

// The least any widget pays for that render when the caches are cold: the
// same rectangle of a widget that only copies it from a picture made once.
// The difference to BM_TimerDisplayRenderColdCaches is the display's paint.
void BM_FloorRenderColdCaches(benchmark::State &state)
{
    const auto lcd = TimerDisplay();
    CopiedPicture floor(lcd->size());
    floor.resize(lcd->size());
    RendersAfterFlushes(state, floor, AskedBySecondText(*lcd));
}
BENCHMARK(BM_FloorRenderColdCaches);

// QLCDNumber given the same texts, repainting the whole of itself; with
// `between` as in NewSeconds.
void QLCDNumberNewSeconds(benchmark::State &state, const std::function<void()> &between = nullptr)
{
    QLCDNumber lcd(5);
    lcd.resize(kTimerWidth, kTimerHeight);
    QImage canvas = CanvasFor(lcd);
    const auto &texts = ClockTextsAs<QString>();
    std::size_t next = 0;
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        lcd.display(texts[next]);
        lcd.render(&canvas);
        next = (next + 1) % texts.size();
    }
    benchmark::DoNotOptimize(canvas.constBits());
}

void BM_QLCDNumberNewSecond(benchmark::State &state)
{
    QLCDNumberNewSeconds(state);
}
BENCHMARK(BM_QLCDNumberNewSecond);

void BM_QLCDNumberNewSecondColdCaches(benchmark::State &state)
{
    std::vector<std::uint64_t> other(std::size_t{64} << 17); // 64 MB
    QLCDNumberNewSeconds(state, [&other] { FlushCaches(other); });
    benchmark::DoNotOptimize(other.data());
}
BENCHMARK(BM_QLCDNumberNewSecondColdCaches);

void BM_UnchangedText(benchmark::State &state)
{
    const auto lcd = TimerDisplay();
    const QByteArray same = QByteArrayLiteral("00:00");
    const int rebuildsBefore = IndicatorState(*lcd).rebuildCount();
    for (auto _ : state)
        lcd->setIndicatorstring(same);
    if (IndicatorState(*lcd).rebuildCount() != rebuildsBefore)
        state.SkipWithError("an unchanged text rebuilt the frame");
}
BENCHMARK(BM_UnchangedText);

// The body of the widget's paint: the frame copied through its clip region.
void BM_Paint(benchmark::State &state)
{
    const auto lcd = TimerDisplay();
    QImage canvas = CanvasFor(*lcd);
    for (auto _ : state) {
        QPainter painter(&canvas);
        DUvada::DrawFrame(painter, IndicatorState(*lcd).frameBitmap(), IndicatorState(*lcd).clipRegion(), lcd->rect());
    }
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(BM_Paint);

void BM_RawBlit(benchmark::State &state)
{
    QImage frame(kTimerWidth, kTimerHeight, QImage::Format_RGB32);
    frame.fill(qRgb(0xEF, 0xEF, 0xEF));
    QImage canvas = Canvas();
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, frame);
    }
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(BM_RawBlit);

// Ten matrix cells turned by 45 degrees, with back and fore materials: 350
// dots and eleven material fills per frame.
void BM_MatrixTurnedMaterials(benchmark::State &state)
{
    QWidget parent;
    parent.resize(400, 400);
    auto *lcd = new TDUvadaLiquidIndicator(&parent);
    lcd->setSignNumber(10);
    lcd->setIndicatorKind(DUvada::ik5x7matrix);
    lcd->setBackMaterial(Bench::Texture(40, 30, 3));
    lcd->setForeMaterial(Bench::Texture(9, 13, 101));
    lcd->setMaterialMode(DUvada::mmTile);
    lcd->Loaded();
    lcd->setIndicatorAngle(450);
    QImage canvas = CanvasFor(*lcd);
    std::vector<QByteArray> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back(QByteArray::number(1234567890LL + 7919LL * i).right(10));
    std::size_t next = 0;
    for (auto _ : state) {
        lcd->setIndicatorstring(texts[next]);
        const QRect asked = IndicatorState(*lcd).lastRepaintAsked();
        lcd->render(&canvas, asked.topLeft(), QRegion(asked));
        next = (next + 1) % texts.size();
    }
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(BM_MatrixTurnedMaterials);

} // namespace
