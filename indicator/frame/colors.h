#pragma once
// Resolving colour values to plain RGB.

#include "duvadainternal.h"
#include "indicatortypes.h"

#include <QColor>

class QPalette;

namespace DUvada {

// A system colour becomes its current value from the palette; a plain
// colour comes back with its top byte cleared.
TColor ColorToRGB(TColor color, const QPalette &palette);
// The same against the application's palette.
TColor ColorToRGB(TColor color);
// Whether the colour is one of the system colours, which follow the palette.
bool IsSystemColor(TColor color);
// The colour resolved against the palette, or the application's, as a QColor.
DUVADA_INTERNAL_EXPORT QColor ToQColor(TColor color, const QPalette &palette);
DUVADA_INTERNAL_EXPORT QColor ToQColor(TColor color);
// A plain 0x00BBGGRR colour from a QColor's RGB; alpha is dropped. An invalid
// QColor gives black.
DUVADA_INTERNAL_EXPORT TColor FromQColor(const QColor &color);

} // namespace DUvada
