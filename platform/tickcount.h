#pragma once
// The system tick counter and blocking waits.

#include <cstdint>

namespace Platform {

// Milliseconds since the system started, time spent in suspend included,
// as a 32-bit count that wraps about every 49.7 days.
std::uint32_t GetTickCount();
// Blocks the calling thread for the given number of milliseconds.
void Sleep(std::uint32_t milliseconds);

} // namespace Platform
