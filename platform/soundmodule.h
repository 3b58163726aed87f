#pragma once
// Between the sound layer and the sound module: a library of its own, loaded
// when the program first needs sound, that holds the players. Qt Multimedia
// and the sound server's client libraries come with it, so that a program
// that has not yet asked for sound has neither loaded nor connected them.

#include <QString>

namespace Platform {

struct SoundModule {
    bool (*load)(const QString &resourcePath); // LoadSound of ":/WAVE/<name>"
    bool (*play)(const QString &resourcePath); // PlaySound of ":/WAVE/<name>"
};

// The module's one exported function, taking the beep to sound for a failure
// that shows only after play has reported success.
using SoundModuleEntry = const SoundModule *(*)(void (*beep)());
constexpr char soundModuleEntryName[] = "infuzoSoundModule";

} // namespace Platform
