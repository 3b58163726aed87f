#pragma once
// The CPU time of the calling thread, for benchmarks that time single
// operations themselves: unlike the wall clock, it does not count the time
// other processes of a busy machine take. Where no such clock exists, the
// steady clock stands in.
#include <chrono>
#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <time.h>
#endif

namespace Bench {

inline std::int64_t ThreadCpuNs()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
#else
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

} // namespace Bench
