#pragma once
// The dashboards' load: 100 displays of 8 digits in a grid of 10 columns,
// each given a new number 20 times a second, and the CPU clocks they are
// measured with. Shared by bench/dashboard.cpp (widgets) and
// bench/quickdashboard.cpp (Qt Quick), so that their figures compare.

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

namespace Dashboard {

constexpr int kDisplays = 100;
constexpr int kColumns = 10;
constexpr int kDigits = 8;
constexpr int kIntervalMs = 50;
// Small enough that the 10 x 10 grid fits a 1024 x 768 screen.
constexpr int kDisplayWidth = 96;
constexpr int kDisplayHeight = 30;

inline double CpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Display k's number at the given tick: counters running at different rates.
inline QByteArray NumberAt(int display, long long tick)
{
    const long long value = (display * 1234567LL + tick * (display % 9 + 1)) % 100000000LL;
    char text[24]; // room for any long long, as the compiler cannot see the bound
    std::snprintf(text, sizeof text, "%08lld", value);
    return QByteArray(text, kDigits);
}

// Gives every display a new number each tick, settles for settleMs, then
// measures the process's CPU over windowMs and prints it as one line named
// `kind`; the time in `set` alone (before Qt paints or renders) beside it.
// Runs the application's event loop and returns its status.
inline int RunLoad(const char *kind, const std::function<void(int, const QByteArray &)> &set, int settleMs,
                   int windowMs)
{
    long long tick = 0;
    long long updates = 0;
    bool measuring = false;
    double cpuAtStart = 0;
    double inSettersMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++tick;
        const double before = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        for (int k = 0; k < kDisplays; ++k)
            set(k, NumberAt(k, tick));
        if (measuring) {
            updates += kDisplays;
            inSettersMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - before;
        }
    });
    ticker.start(kIntervalMs);

    QTimer::singleShot(settleMs, [&] {
        measuring = true;
        cpuAtStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    });
    QTimer::singleShot(settleMs + windowMs, [&] {
        const double cpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStart;
        const double perUpdate = updates ? 1e3 / double(updates) : 0.0;
        std::printf("%s cpu_ms=%.1f updates=%lld us_per_update=%.2f percent_of_core=%.2f in_setters_us=%.2f\n",
                    kind, cpuMs, updates, cpuMs * perUpdate, 100.0 * cpuMs / windowMs,
                    inSettersMs * perUpdate);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace Dashboard
