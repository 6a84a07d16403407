#pragma once

#include "platform/platform.h"
#include "platform/win32/windows_api.h"

#include <cstdint>

namespace platform {

// A FILETIME counts 100-nanosecond ticks since 1601-01-01 (UTC).
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

inline std::uint64_t TicksOf(const FILETIME& time)
{
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Rounds down, so a time before 1970 keeps its whole seconds below zero.
inline std::time_t UnixSecondsOf(std::uint64_t ticks)
{
    const auto whole = static_cast<std::int64_t>(ticks / kTicksPerSecond);
    return static_cast<std::time_t>(whole - kSecondsFrom1601To1970);
}

inline FileTimes TimesOfFileTimes(const FILETIME& creation, const FILETIME& lastWrite)
{
    FileTimes times;
    times.lastWrite = UnixSecondsOf(TicksOf(lastWrite));
    // A file system without creation times reports zero ticks.
    const std::uint64_t creationTicks = TicksOf(creation);
    times.creation = creationTicks == 0 ? times.lastWrite : UnixSecondsOf(creationTicks);
    return times;
}

} // namespace platform
