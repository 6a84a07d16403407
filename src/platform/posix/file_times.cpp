#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// statx rather than stat: only statx reports the birth time, and it says
// whether the file system keeps one at all (ext4, btrfs and vfat do, tmpfs
// and many network file systems do not).
std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME, &status) != 0) {
        return std::nullopt;
    }
    FileTimes times;
    times.lastWrite = static_cast<std::time_t>(status.stx_mtime.tv_sec);
    const bool hasBirthTime = (status.stx_mask & STATX_BTIME) != 0;
    times.creation = hasBirthTime ? static_cast<std::time_t>(status.stx_btime.tv_sec) : times.lastWrite;
    return times;
}

} // namespace platform

namespace platform {

const bool kCreationTimeSettable = false;

FileTimesSetter::FileTimesSetter(const std::filesystem::path& path)
    : m_handle(::open(path.c_str(), O_WRONLY | O_CLOEXEC))
{
}

FileTimesSetter::~FileTimesSetter()
{
    if (IsOpen()) {
        ::close(static_cast<int>(m_handle));
    }
}

bool FileTimesSetter::IsOpen() const
{
    return m_handle >= 0;
}

bool FileTimesSetter::Set(std::time_t time)
{
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    return IsOpen() && ::futimens(static_cast<int>(m_handle), times) == 0;
}

} // namespace platform
