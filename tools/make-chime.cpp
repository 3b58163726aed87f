// make-chime: synthesises the alert's chime, resources/sound/SOUND.wav.
//
//   make-chime <out.wav>        writes the chime
//   make-chime --check <wav>    exits 0 when <wav> is byte for byte what make-chime writes
//
// The chime is three struck bell tones rising in a major triad, each with a
// few inharmonic partials that die away at their own rates. The file is a
// plain RIFF WAVE: one "fmt " chunk and one "data" chunk, PCM, mono,
// 44,100 Hz, 16 bits, exactly 165,498 samples (about 3.75 s); the program
// relies on those sizes. Only the C++ standard library is used, so the file
// can be remade on any machine that builds the program.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t sampleRate = 44100;
constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bitsPerSample = 16;
constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
constexpr std::uint32_t sampleCount = 165498;
constexpr std::uint32_t dataBytes = sampleCount * blockAlign;

constexpr double pi = 3.14159265358979323846;

struct Partial {
    double ratio;     // frequency relative to the strike's fundamental
    double amplitude; // relative to the fundamental
    double decay;     // time constant of the exponential decay, seconds
};

// A bell's spectrum: the "hum" below the fundamental and the minor-third and
// fifth-like partials above it give the metallic colour.
constexpr Partial bellPartials[] = {
    {0.5, 0.20, 1.6}, {1.0, 1.00, 1.4}, {1.19, 0.25, 0.9},
    {1.5, 0.18, 0.7}, {2.0, 0.30, 0.5}, {2.76, 0.12, 0.25},
};

struct Strike {
    double start;     // seconds
    double frequency; // Hz
    double gain;
};

// C6, E6, G6: a rising major triad, the last one sounding on to the end.
constexpr Strike strikes[] = {
    {0.00, 1046.50, 0.80},
    {0.28, 1318.51, 0.75},
    {0.56, 1567.98, 0.90},
};

constexpr double attackSeconds = 0.004;
constexpr double fadeOutSeconds = 0.030;
constexpr double peakLevel = 0.70; // of full scale

double strikeValue(const Strike &strike, double t)
{
    const double local = t - strike.start;
    if (local < 0.0)
        return 0.0;
    const double attack = std::min(1.0, local / attackSeconds);
    double sum = 0.0;
    for (const Partial &p : bellPartials)
        sum += p.amplitude * std::exp(-local / p.decay) *
               std::sin(2.0 * pi * strike.frequency * p.ratio * local);
    return strike.gain * attack * sum;
}

// A short raised-cosine fade so that the chime ends without a click.
double fadeOut(double t)
{
    const double total = double(sampleCount) / sampleRate;
    const double left = total - t;
    if (left >= fadeOutSeconds)
        return 1.0;
    return 0.5 - 0.5 * std::cos(pi * std::max(0.0, left) / fadeOutSeconds);
}

std::vector<std::int16_t> synthesise()
{
    std::vector<double> wave(sampleCount);
    for (std::uint32_t i = 0; i < sampleCount; ++i) {
        const double t = double(i) / sampleRate;
        double v = 0.0;
        for (const Strike &s : strikes)
            v += strikeValue(s, t);
        wave[i] = v * fadeOut(t);
    }
    double peak = 0.0;
    for (double v : wave)
        peak = std::max(peak, std::fabs(v));
    const double scale = peakLevel * 32767.0 / peak;
    std::vector<std::int16_t> samples(sampleCount);
    std::transform(wave.begin(), wave.end(), samples.begin(),
                   [scale](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
    return samples;
}

void putU16(std::string &out, std::uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void putU32(std::string &out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((v >> shift) & 0xFF);
}

// The WAVE bytes, little-endian whatever the host's byte order.
std::string waveFile(const std::vector<std::int16_t> &samples)
{
    constexpr std::uint32_t fmtBytes = 16;
    std::string out;
    out += "RIFF";
    putU32(out, 4 + (8 + fmtBytes) + (8 + dataBytes));
    out += "WAVE";
    out += "fmt ";
    putU32(out, fmtBytes);
    putU16(out, 1); // PCM
    putU16(out, channels);
    putU32(out, sampleRate);
    putU32(out, sampleRate * blockAlign);
    putU16(out, blockAlign);
    putU16(out, bitsPerSample);
    out += "data";
    putU32(out, dataBytes);
    for (std::int16_t s : samples)
        putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool readFile(const std::string &path, std::string &content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    return bool(out.flush());
}

int usage()
{
    std::cerr << "usage: make-chime <out.wav>\n       make-chime --check <file.wav>\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string chime = waveFile(synthesise());
    if (args.size() == 2 && args[0] == "--check") {
        std::string existing;
        if (!readFile(args[1], existing)) {
            std::cerr << "make-chime: cannot read " << args[1] << '\n';
            return 1;
        }
        if (existing != chime) {
            std::cerr << "make-chime: " << args[1]
                      << " differs from the generated chime; run make-chime on it\n";
            return 1;
        }
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-')
        return usage();
    if (!writeFile(args[0], chime)) {
        std::cerr << "make-chime: cannot write " << args[0] << '\n';
        return 1;
    }
    return 0;
}
