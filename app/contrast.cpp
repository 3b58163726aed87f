/*
 * Measures the contrast of two colours from their linear-light luminance and looks for a mix that
 * reaches a wanted ratio. A colour that already passes is returned unchanged; otherwise mixes
 * towards one end, then the other, are measured in turn. No state is kept between calls.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double LinearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Interpolates the encoded sRGB channels, not linear light; alpha is not carried over, so the
// result is opaque.
QColor Mix(const QColor &colour, const QColor &towards, double share)
{
    const auto channel = [share](double from, double to) { return from + (to - from) * share; };
    return QColor::fromRgbF(float(channel(colour.redF(), towards.redF())),
                            float(channel(colour.greenF(), towards.greenF())),
                            float(channel(colour.blueF(), towards.blueF())));
}

// The least mix towards the end colour, in steps of 1/64, that reaches the
// ratio; none if even the end colour does not.
std::optional<QColor> MixUntilReadable(const QColor &colour, const QColor &end, const QColor &background,
                                       double minimumRatio)
{
    constexpr int steps = 64;
    // Starts at 1 because the caller has already tested the unmixed colour; step 64 is the end
    // colour itself.
    for (int step = 1; step <= steps; ++step) {
        const QColor mixed = Mix(colour, end, double(step) / steps);
        if (ContrastRatio(mixed, background) >= minimumRatio)
            return mixed.toRgb();
    }
    return std::nullopt;
}

} // namespace

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
           0.0722 * LinearChannel(rgb.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ColourReadableOn(const QColor &colour, const QColor &background, double minimumRatio)
{
    if (ContrastRatio(colour, background) >= minimumRatio)
        return colour;
    // Equal luminance counts as lighter: white on white tries white in vain, then turns to black.
    const bool lighter = RelativeLuminance(colour) >= RelativeLuminance(background);
    const QColor away = lighter ? QColor(Qt::white) : QColor(Qt::black);
    const QColor back = lighter ? QColor(Qt::black) : QColor(Qt::white);
    if (const std::optional<QColor> mixed = MixUntilReadable(colour, away, background, minimumRatio))
        return *mixed;
    if (const std::optional<QColor> mixed = MixUntilReadable(colour, back, background, minimumRatio))
        return *mixed;
    // Neither end reaches the ratio: at background luminance 0.18 and minimum 7, white gives about
    // 4.57 and black 4.6, so black is returned.
    return ContrastRatio(away, background) >= ContrastRatio(back, background) ? away : back;
}
