#include "platform/platform.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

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
bool FolderSyncCarriesRename(const std::filesystem::path& folder)
{
    struct statfs volume {};
    if (::statfs(folder.c_str(), &volume) != 0) {
        return false;
    }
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

bool RenameSyncs::AfterRename(const std::filesystem::path& file)
{
    const std::filesystem::path folder = FolderOf(file);
    auto known = m_folders.find(folder);
    if (known == m_folders.end()) {
        known = m_folders.emplace(folder, FolderSyncCarriesRename(folder)).first;
    }
    return known->second || SyncFile(file);
}

} // namespace platform
