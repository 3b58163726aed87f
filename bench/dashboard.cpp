// A dashboard of 100 eight-digit displays in one window, each given a new
// number 20 times a second: 2000 new texts a second, most of them changing a
// digit or two, as counters and stopwatches do. Run under bench/dashboard,
// which compares the process CPU of the segment display with QLCDNumber's.
//
// usage: dashboard (indicator | qlcdnumber) [SETTLE_S [WINDOW_S]]
//
// After SETTLE_S seconds (default 3) the program measures its own CPU time,
// all threads, for WINDOW_S seconds (default 20), prints one line
// "<kind> cpu_ms=<ms> updates=<n> us_per_update=<us> percent_of_core=<p>"
// and quits.
#include "duvadaliquidindicator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLCDNumber>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kDisplays = 100;
constexpr int kColumns = 10;
constexpr int kDigits = 8;
constexpr int kIntervalMs = 50;
// Small enough that the 10 x 10 grid fits a 1024 x 768 screen.
constexpr int kDisplayWidth = 96;
constexpr int kDisplayHeight = 30;

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Display k's number at the given tick: counters running at different rates.
QByteArray NumberAt(int display, long long tick)
{
    const long long value = (display * 1234567LL + tick * (display % 9 + 1)) % 100000000LL;
    char text[24]; // room for any long long, as the compiler cannot see the bound
    std::snprintf(text, sizeof text, "%08lld", value);
    return QByteArray(text, kDigits);
}

using Setter = std::function<void(int, const QByteArray &)>;

Setter MakeIndicators(QWidget &window, QGridLayout &grid)
{
    std::vector<TDUvadaLiquidIndicator *> displays;
    for (int k = 0; k < kDisplays; ++k) {
        auto *lcd = new TDUvadaLiquidIndicator(&window);
        lcd->Loaded();
        lcd->setSignNumber(kDigits);
        lcd->setIndicatorWidth(kDisplayWidth);
        lcd->setIndicatorHeight(kDisplayHeight);
        lcd->setIndicatorstring(NumberAt(k, 0));
        grid.addWidget(lcd, k / kColumns, k % kColumns);
        displays.push_back(lcd);
    }
    return [displays](int k, const QByteArray &text) { displays[std::size_t(k)]->setIndicatorstring(text); };
}

Setter MakeQLcdNumbers(QWidget &window, QGridLayout &grid)
{
    // The same size as the segment display's, so that both repaint as many pixels.
    TDUvadaLiquidIndicator sizer;
    sizer.Loaded();
    sizer.setSignNumber(kDigits);
    sizer.setIndicatorWidth(kDisplayWidth);
    sizer.setIndicatorHeight(kDisplayHeight);
    const QSize size = sizer.sizeHint();
    std::vector<QLCDNumber *> displays;
    for (int k = 0; k < kDisplays; ++k) {
        auto *lcd = new QLCDNumber(kDigits, &window);
        lcd->setFixedSize(size);
        lcd->display(QString::fromLatin1(NumberAt(k, 0)));
        grid.addWidget(lcd, k / kColumns, k % kColumns);
        displays.push_back(lcd);
    }
    return [displays](int k, const QByteArray &text) { displays[std::size_t(k)]->display(QString::fromLatin1(text)); };
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool qlcd = argc > 1 && std::strcmp(argv[1], "qlcdnumber") == 0;
    if (argc < 2 || (!qlcd && std::strcmp(argv[1], "indicator") != 0)) {
        std::fprintf(stderr, "usage: dashboard (indicator | qlcdnumber) [SETTLE_S [WINDOW_S]]\n");
        return 2;
    }
    const int settleMs = (argc > 2 ? std::atoi(argv[2]) : 3) * 1000;
    const int windowMs = (argc > 3 ? std::atoi(argv[3]) : 20) * 1000;

    QWidget window;
    window.setWindowTitle(QStringLiteral("dashboard"));
    auto *grid = new QGridLayout(&window);
    grid->setSpacing(2);
    const Setter set = qlcd ? MakeQLcdNumbers(window, *grid) : MakeIndicators(window, *grid);
    window.show();

    long long tick = 0;
    long long updates = 0;
    bool measuring = false;
    double cpuAtStart = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++tick;
        for (int k = 0; k < kDisplays; ++k)
            set(k, NumberAt(k, tick));
        if (measuring)
            updates += kDisplays;
    });
    ticker.start(kIntervalMs);

    QTimer::singleShot(settleMs, [&] {
        measuring = true;
        cpuAtStart = ProcessCpuMs();
    });
    QTimer::singleShot(settleMs + windowMs, [&] {
        const double cpuMs = ProcessCpuMs() - cpuAtStart;
        std::printf("%s cpu_ms=%.1f updates=%lld us_per_update=%.2f percent_of_core=%.2f\n",
                    qlcd ? "qlcdnumber" : "indicator", cpuMs, updates, updates ? cpuMs * 1e3 / double(updates) : 0.0,
                    100.0 * cpuMs / windowMs);
        std::fflush(stdout);
        application.quit();
    });
    return application.exec();
}
