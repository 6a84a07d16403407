#include "platform/platform.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::intptr_t kNoFolder = -1;

CardIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

std::optional<CardIdentity> IdentityOfCard(const std::filesystem::path& root)
{
    struct stat status {};
    if (::stat(root.c_str(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return std::nullopt;
    }
    return IdentityOf(status);
}

CardLock::CardLock()
    : m_handle(kNoFolder)
{
}

CardLock::~CardLock()
{
    Release();
}

void CardLock::Release()
{
    if (m_handle != kNoFolder) {
        ::close(static_cast<int>(m_handle));
    }
    m_handle = kNoFolder;
    m_identity.reset();
}

CardLock::Result CardLock::TryLock(const std::filesystem::path& root)
{
    Release();
    // A folder opens for reading whoever owns it, and the lock then belongs
    // to the folder's inode: another user's copy, or another program
    // folder's, locking the same card meets it. O_CLOEXEC: a program started
    // from here must not keep the card locked after this process ends.
    const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return Result::Unavailable;
    }
    struct stat status {};
    if (::fstat(folder, &status) != 0 || ::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(folder);
        errno = error;
        return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    m_handle = folder;
    m_identity = IdentityOf(status);
    return Result::Taken;
}

} // namespace platform
