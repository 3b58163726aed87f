#include "tickcount.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <ctime>
#endif

namespace Platform {

#ifdef _WIN32

std::uint32_t GetTickCount()
{
    return ::GetTickCount();
}

void Sleep(std::uint32_t milliseconds)
{
    ::Sleep(milliseconds);
}

#else

std::uint32_t GetTickCount()
{
    // The boot clock keeps counting while the machine sleeps, so a countdown
    // that spans a suspend ends on time.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

void Sleep(std::uint32_t milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000u),
                       static_cast<long>(milliseconds % 1000u) * 1000000L};
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

#endif

} // namespace Platform
