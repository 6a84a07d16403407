#include "platform/platform.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace platform {
namespace {

bool SyncOpened(const std::filesystem::path& path, int flags, SyncKind kind)
{
    if (!SyncAllowed(kind, path)) {
        return false;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

// The file systems known to make a rename durable with the sync of its
// folder alone, and tmpfs, where no sync reaches anything. Anything else,
// FAT and exFAT cards and FUSE mounts among them, gets the file's sync as
// well.
bool FolderSyncCarriesRename(const struct statfs& volume)
{
    switch (volume.f_type) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

FolderVolume VolumeOfFolder(const std::filesystem::path& folder)
{
    struct statfs figures {};
    if (::statfs(folder.c_str(), &figures) != 0) {
        return {};
    }
    FolderVolume volume;
    // vfat reports its cluster size as the preferred block size.
    if (figures.f_bsize > 0 && figures.f_bsize <= std::numeric_limits<std::uint32_t>::max()) {
        volume.clusterSize = static_cast<std::uint32_t>(figures.f_bsize);
    }
    volume.keepsAttributes = figures.f_type == MSDOS_SUPER_MAGIC;
    volume.folderSyncCarriesRename = FolderSyncCarriesRename(figures);
    return volume;
}

// vfat writes a renamed file's directory entry only when the file itself is
// synced; a read-only descriptor is enough for that on Linux.
bool SyncFile(const std::filesystem::path& path)
{
    return SyncOpened(path, O_NOFOLLOW, SyncKind::File);
}

bool SyncFolder(const std::filesystem::path& folder)
{
    return SyncOpened(folder.empty() ? std::filesystem::path(".") : folder, O_DIRECTORY, SyncKind::Folder);
}

} // namespace platform
