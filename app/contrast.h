#pragma once
// Contrast of colours as the accessibility guidelines (WCAG 2) measure it,
// and colours nudged until they stand out enough from what they are drawn on:
// the program's few fixed colours (the glyphs' red and green, the links) must
// stay legible on light and on dark desktop palettes alike.

#include <QColor>

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double RelativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor &a, const QColor &b);

// Minimum ratios: text, and graphics such as icons (WCAG 1.4.3 and 1.4.11).
constexpr double textContrast = 4.5;
constexpr double graphicsContrast = 3.0;

// The colour itself where it reaches the ratio against the background;
// otherwise the least mix of it with white or black that does, moving away
// from the background's lightness first, so that the hue stays recognisable.
QColor ColourReadableOn(const QColor &colour, const QColor &background, double minimumRatio);
