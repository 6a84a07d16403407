#pragma once

#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

// Only statx reports the birth time, and it says whether the file system
// keeps one at all (ext4, btrfs and vfat do, tmpfs and many network file
// systems do not).
inline constexpr unsigned kTimesStatxMask = STATX_BTIME | STATX_MTIME;

inline FileTimes TimesOfStatx(const struct statx& status)
{
    FileTimes times;
    times.lastWrite = static_cast<std::time_t>(status.stx_mtime.tv_sec);
    const bool hasBirthTime = (status.stx_mask & STATX_BTIME) != 0;
    times.creation = hasBirthTime ? static_cast<std::time_t>(status.stx_btime.tv_sec) : times.lastWrite;
    return times;
}

} // namespace platform
