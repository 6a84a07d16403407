#include "platform/platform.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

Placement Refused()
{
    return errno == EEXIST ? Placement::NameTaken : Placement::Failed;
}

// The kernel or the file system has no no-replace rename (network and FUSE file systems).
bool NoRenameWithoutReplacing()
{
    return errno == EINVAL || errno == ENOSYS;
}

// The file system has no hard links (FAT, SMB shares).
bool NoHardLinks()
{
    return errno == EPERM || errno == EOPNOTSUPP;
}

// For a file system with neither a no-replace rename nor hard links: an
// empty file made exclusively claims the name, and only that file of our own
// is then renamed over.
Placement RenameOverClaimedName(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0) {
        return Refused();
    }
    ::close(claim);
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return Placement::Placed;
    }
    const int failure = errno;
    ::unlink(to.c_str());
    errno = failure;
    return Placement::Failed;
}

} // namespace

Placement RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return Placement::Placed;
    }
    if (!NoRenameWithoutReplacing()) {
        return Refused();
    }
    // A hard link is made only under a free name; the old name then goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // A staging name left behind is only a second name of the placed
        // file, removed before the next staging in that folder.
        ::unlink(from.c_str());
        return Placement::Placed;
    }
    if (!NoHardLinks()) {
        return Refused();
    }
    return RenameOverClaimedName(from, to);
}

} // namespace platform
