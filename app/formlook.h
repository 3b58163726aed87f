#pragma once
// What the program's windows share in their look: the fonts of the window
// layouts, the button glyphs and the placement in the middle of the desktop.

#include <QColor>
#include <QFont>
#include <QIcon>

class QAbstractButton;
class QWidget;

// The layouts name fonts of the Windows desktop; where those are missing the
// closest common fonts stand in, at the same pixel height.
QFont DialogFont(int pixelHeight, bool bold = false); // "MS Sans Serif"
QFont ArialFont(int pixelHeight);
// The icon of a button glyph. With twoImages, the glyph is twice as wide as
// high and holds the normal image on the left, the disabled one on the right.
// Drawings of the glyph for more pixels per point, <name>@<ratio>x.png beside
// it, give the icon's sharp pixmaps on scaled screens. With a valid face
// colour, the glyph's signal colours (its red and green) are made to stand
// out from that face as graphics must.
QIcon GlyphIcon(const QString &resource, bool twoImages, const QColor &face = QColor());
// Gives the button the glyph at its drawn size. With signalsOnFace, the
// glyph's signal colours sit on the button's face, and follow its palette.
void SetButtonGlyph(QAbstractButton *button, const QString &resource, bool twoImages, bool signalsOnFace);
// Moves the window to the middle of the desktop's available area.
void CentreOnDesktop(QWidget *window);
