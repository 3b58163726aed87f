#pragma once
// The dashboards' load: 100 displays of 8 digits in a grid of 10 columns,
// each given a new number 20 times a second, and the CPU clocks they are
// measured with. Shared by bench/dashboard.cpp (widgets) and
// bench/quickdashboard.cpp (Qt Quick), so that their figures compare.

#include <QByteArray>

#include <cstdio>
#include <ctime>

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

} // namespace Dashboard
