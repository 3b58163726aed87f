#pragma once
// What the program's windows share in their look: the fonts of the window
// layouts, the button glyphs and the placement in the middle of the desktop.

#include <QFont>
#include <QIcon>

class QWidget;

// The layouts name fonts of the Windows desktop; where those are missing the
// closest common fonts stand in, at the same pixel height.
QFont DialogFont(int pixelHeight, bool bold = false); // "MS Sans Serif"
QFont ArialFont(int pixelHeight);
// The icon of a button glyph. With twoImages, the glyph is twice as wide as
// high and holds the normal image on the left, the disabled one on the right.
QIcon GlyphIcon(const QString &resource, bool twoImages);
// Moves the window to the middle of the desktop's available area.
void CentreOnDesktop(QWidget *window);
