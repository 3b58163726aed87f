#pragma once
// What the program's windows share in their look: the fonts of the window
// layouts and the placement in the middle of the desktop.

#include <QFont>

class QWidget;

// The layouts name fonts of the Windows desktop; where those are missing the
// closest common fonts stand in, at the same pixel height.
QFont DialogFont(int pixelHeight, bool bold = false); // "MS Sans Serif"
QFont ArialFont(int pixelHeight);
// Moves the window to the middle of the desktop's available area.
void CentreOnDesktop(QWidget *window);
