/*
 * Reads a file's times by path and sets them through a descriptor held for the setter's lifetime,
 * in neither case following a link at the path's end: reading reports the link's own times,
 * setting refuses it.
 */
#include "platform/platform.h"
#include "platform/posix/regular_file.h"
#include "platform/posix/statx_times.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, kTimesStatxMask, &status) != 0) {
        return std::nullopt;
    }
    return TimesOfStatx(status);
}

} // namespace platform

namespace platform {

const bool kCreationTimeSettable = false;

FileTimesSetter::FileTimesSetter(const std::filesystem::path& path)
    : m_handle(OpenRegularFile(path, O_WRONLY, Links::Refuse))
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
    // Access time first, then modification time: passing 100 sets both to 100 s and 0 ns.
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    return IsOpen() && ::futimens(static_cast<int>(m_handle), times) == 0;
}

} // namespace platform
