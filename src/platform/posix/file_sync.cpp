#include "platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

bool SyncOpened(const std::filesystem::path& path, int flags)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

} // namespace

// vfat writes a renamed file's directory entry only when the file itself is
// synced; a read-only descriptor is enough for that on Linux.
bool SyncFile(const std::filesystem::path& path)
{
    return SyncOpened(path, O_NOFOLLOW);
}

bool SyncFolder(const std::filesystem::path& folder)
{
    return SyncOpened(folder.empty() ? std::filesystem::path(".") : folder, O_DIRECTORY);
}

} // namespace platform
