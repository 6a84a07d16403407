#include "platform/platform.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {
namespace {

// The attribute bits of a file on a kernel FAT mount; on failure errno tells why.
bool ChangeAttributesOnFat(const std::filesystem::path& path, std::uint32_t toSet, std::uint32_t toClear)
{
    // Read-only access is enough for the attribute ioctls, and a file marked
    // read-only could not be opened for writing.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    std::uint32_t attributes = 0;
    bool changed = ::ioctl(file, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;
    if (changed) {
        const std::uint32_t wanted = (attributes | toSet) & ~toClear;
        // Skipping an unchanged set spares a needless permission check.
        changed = wanted == attributes || ::ioctl(file, FAT_IOCTL_SET_ATTRIBUTES, &wanted) == 0;
    }
    const int failure = errno;
    ::close(file);
    if (!changed) {
        errno = failure;
    }
    return changed;
}

// Only a kernel FAT mount (vfat, msdos) keeps DOS attribute bits, and the
// phone reads them from the card; on any other file system there is nothing
// to change and the call succeeds quietly. On failure errno tells why.
bool ChangeFatAttributes(const std::filesystem::path& path, std::uint32_t toSet, std::uint32_t toClear)
{
    struct statfs volume {};
    if (::statfs(path.c_str(), &volume) != 0) {
        return false;
    }
    return volume.f_type != MSDOS_SUPER_MAGIC || ChangeAttributesOnFat(path, toSet, toClear);
}

bool HasFatReadOnlyAttribute(const std::filesystem::path& path)
{
    struct statfs volume {};
    if (::statfs(path.c_str(), &volume) != 0 || volume.f_type != MSDOS_SUPER_MAGIC) {
        return false;
    }
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    std::uint32_t attributes = 0;
    const bool known = ::ioctl(file, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;
    ::close(file);
    return known && (attributes & ATTR_RO) != 0;
}

} // namespace

bool RemoveFile(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (S_ISREG(status.st_mode) && HasFatReadOnlyAttribute(path)) {
        errno = EACCES;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool MakeFileHidden(const std::filesystem::path& path)
{
    return ChangeFatAttributes(path, ATTR_HIDDEN, 0);
}

bool MakeFileNormal(const std::filesystem::path& path)
{
    return ChangeFatAttributes(path, 0, ATTR_RO | ATTR_HIDDEN | ATTR_SYS);
}

bool MakeFileHiddenOnVolume(const std::filesystem::path& path, const FolderVolume& volume)
{
    if (!volume.keepsAttributes) {
        return MakeFileHidden(path);
    }
    return !*volume.keepsAttributes || ChangeAttributesOnFat(path, ATTR_HIDDEN, 0);
}

bool MakeFileNormalOnVolume(const std::filesystem::path& path, const FolderVolume& volume)
{
    if (!volume.keepsAttributes) {
        return MakeFileNormal(path);
    }
    return !*volume.keepsAttributes || ChangeAttributesOnFat(path, 0, ATTR_RO | ATTR_HIDDEN | ATTR_SYS);
}

} // namespace platform
