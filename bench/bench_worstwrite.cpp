// The worst single property write among random property sets. Where the
// hostile cases (bench_hostile.cpp) are the sets found so far, this keeps
// looking: each set draws every property from a wide range (tens of
// thousands of cells, any angle, huge bevels and gaps, materials, every
// enumeration value), writes the set one property at a time on a loaded
// widget, then flips the gap back and forth, and every write is timed with
// the rebuild it causes, in CPU time of the thread.
//
// Counters: worst_ms, the slowest write on a frame within 1920 x 1080
// pixels (the goal: 50 ms), and worst_ns_per_pixel, the slowest write per
// frame pixel on larger frames (the goal: 20 ns). The label names the set
// and the write. INFUZO_WORST_SEED picks another run of sets (default 1),
// INFUZO_WORST_SETS their number (default 150).
#include "benchclock.h"
#include "benchtextures.h"
#include "duvadaliquidindicator_p.h"

#include <QCoreApplication>
#include <QImage>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

using DUvada::IndicatorState;
using DUvada::TDUvadaLiquidIndicator;

namespace {

using Write = std::pair<const char *, QVariant>;
constexpr double kFullHdPixels = 1920.0 * 1080.0;

class SetMaker
{
public:
    explicit SetMaker(std::uint64_t seed) : rng_(seed) {}

    // Spread over orders of magnitude: 1 to `most`, each power of ten as likely.
    int Spread(double most)
    {
        const double exponent = std::uniform_real_distribution<double>(0, std::log10(most))(rng_);
        return static_cast<int>(std::pow(10.0, exponent));
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::vector<Write> Make()
    {
        std::vector<Write> set;
        const int cells = Spread(60000);
        set.emplace_back("SignNumber", cells);
        set.emplace_back("IndicatorKind", Pick(3));
        set.emplace_back("IndicatorStyle", Pick(3));
        set.emplace_back("MouseAction", Pick(4));
        // Sides up to about 4000 px, so that turned frames reach tens of millions of pixels.
        set.emplace_back("IndicatorWidth", Spread(4000));
        set.emplace_back("IndicatorHeight", Spread(4000));
        set.emplace_back("IndicatorGap", Spread(Chance(10) ? 1e9 : 40));
        set.emplace_back("OuterBevel", Pick(3));
        set.emplace_back("InnerBevel", Pick(3));
        set.emplace_back("OuterBevelWidth", Spread(Chance(10) ? 1e9 : 60));
        set.emplace_back("InnerBevelWidth", Spread(Chance(10) ? 1e9 : 60));
        set.emplace_back("TransparentMode", Pick(3));
        set.emplace_back("ColorScheme", Pick(7));
        set.emplace_back("MaterialShadowMode", Pick(3));
        set.emplace_back("MaterialMode", Pick(2));
        set.emplace_back("ForeMaterialMode", Pick(2));
        if (Chance(40))
            set.emplace_back("BackMaterial", Bench::Texture(1 + Pick(64), 1 + Pick(64)));
        if (Chance(40))
            set.emplace_back("ForeMaterial", Bench::Texture(1 + Pick(64), 1 + Pick(64)));
        set.emplace_back("Indicatorstring", Text(cells));
        set.emplace_back("IndicatorAngle", Angle());
        return set;
    }

private:
    int Angle()
    {
        switch (Pick(4)) {
        case 0: return 0;
        case 1: return 450 * Pick(8);
        case 2: return Pick(3600);
        default: return static_cast<int>(static_cast<std::uint32_t>(rng_()));
        }
    }

    QByteArray Text(int cells)
    {
        static constexpr char kCharacters[] = "0123456789-: .ABCDEFabcdef8";
        const int length = Chance(50) ? cells : Pick(std::min(cells, 200000) + 1);
        QByteArray text(length, '8');
        if (Chance(50))
            for (char &c : text)
                c = kCharacters[Pick(sizeof kCharacters - 1)];
        return text;
    }

    std::mt19937_64 rng_;
};

struct Worst {
    double ms = 0;
    std::string what;
};

std::string Describe(const std::vector<Write> &set, std::size_t upTo)
{
    std::string text;
    for (std::size_t k = 0; k <= upTo && k < set.size(); ++k) {
        const QVariant &value = set[k].second;
        text += set[k].first;
        text += '=';
        if (value.userType() == QMetaType::QImage)
            text += "image";
        else if (value.userType() == QMetaType::QByteArray)
            text += std::to_string(value.toByteArray().size()) + " chars";
        else
            text += value.toString().toStdString();
        text += ' ';
    }
    return text;
}

void BM_WorstRandomWrite(benchmark::State &state)
{
    const std::uint64_t seed = qEnvironmentVariableIsSet("INFUZO_WORST_SEED")
                                   ? qEnvironmentVariable("INFUZO_WORST_SEED").toULongLong()
                                   : 1;
    const int sets = qEnvironmentVariableIsSet("INFUZO_WORST_SETS")
                         ? qEnvironmentVariableIntValue("INFUZO_WORST_SETS")
                         : 150;
    Worst withinFullHd;
    Worst perPixel; // ms holds ns per pixel here
    std::int64_t writes = 0;
    for (auto _ : state) {
        SetMaker maker(seed);
        for (int index = 0; index < sets; ++index) {
            std::vector<Write> set = maker.Make();
            set.emplace_back("IndicatorGap", 1);
            set.emplace_back("IndicatorGap", 2);
            TDUvadaLiquidIndicator lcd;
            lcd.Loaded();
            for (std::size_t k = 0; k < set.size(); ++k) {
                const std::int64_t start = Bench::ThreadCpuNs();
                lcd.setProperty(set[k].first, set[k].second);
                QCoreApplication::sendPostedEvents(&lcd);
                // A write marks the frame stale; reading it rebuilds it, as the next paint would.
                benchmark::DoNotOptimize(IndicatorState(lcd).frameBitmap().constBits());
                const double ms = double(Bench::ThreadCpuNs() - start) / 1e6;
                ++writes;
                const double pixels = double(lcd.width()) * lcd.height();
                const std::string what = "set " + std::to_string(index) + ": " + Describe(set, k);
                if (pixels <= kFullHdPixels) {
                    if (ms > withinFullHd.ms)
                        withinFullHd = {ms, what};
                } else if (ms * 1e6 / pixels > perPixel.ms) {
                    perPixel = {ms * 1e6 / pixels, what};
                }
            }
        }
    }
    state.counters["writes"] = double(writes);
    state.counters["worst_ms"] = withinFullHd.ms;
    state.counters["worst_ns_per_pixel"] = perPixel.ms;
    state.SetLabel("within full HD: " + withinFullHd.what + "| beyond: " + perPixel.what);
}

BENCHMARK(BM_WorstRandomWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
