#pragma once
// Playing the program's own wave resources, and the standard beep.

#include <QString>

namespace Platform {

// Starts the wave resource ":/WAVE/<name>" playing in the background and
// returns at once. False when it cannot start (no audio output, no such
// resource); a playback error reported later sounds one beep instead.
bool PlaySound(const QString &resourceName);
// The standard system beep, once.
void MessageBeep();

} // namespace Platform
