#pragma once
// Playing the program's own wave resources, and the standard beep.

#include <QString>

namespace Platform {

// Creates the player of the wave resource ":/WAVE/<name>" and starts loading
// it in the background, so that a later PlaySound of it starts at once. The
// first call that finds a sound server connects to it. False when it cannot
// play (no audio output, no such resource); PlaySound says so again.
bool LoadSound(const QString &resourceName);
// Starts the wave resource ":/WAVE/<name>" playing in the background and
// returns at once. False when it cannot start (no audio output, no such
// resource); a playback error reported later sounds one beep instead.
bool PlaySound(const QString &resourceName);
// The standard system beep, once.
void MessageBeep();
// Where the sound module is, for a program that does not sit where the build
// or the installation puts programs (a test); call before any other.
void SetSoundModuleFolder(const QString &folder);

} // namespace Platform
