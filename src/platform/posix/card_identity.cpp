#include "platform/platform.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::intptr_t kNoFolder = -1;

// Set above any device number, so a FAT serial never passes for one.
constexpr std::uint64_t kFatSerialMark = std::uint64_t{1} << 63;

// Linux numbers the root folder of every FAT volume alike and a card reader
// keeps its device, so a card put in another's slot would pass for it, and
// the same card put back in another reader would not. On FAT the volume is
// therefore known by the serial of its boot sector, as Windows knows it.
std::optional<std::uint64_t> FatVolumeSerial(int folder)
{
    struct statfs volume {};
    std::uint32_t serial = 0;
    if (::fstatfs(folder, &volume) != 0 || volume.f_type != MSDOS_SUPER_MAGIC
        || ::ioctl(folder, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0) {
        return std::nullopt;
    }
    return kFatSerialMark | serial;
}

std::optional<CardIdentity> IdentityOfFolder(int folder)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0) {
        return std::nullopt;
    }
    return CardIdentity{FatVolumeSerial(folder).value_or(static_cast<std::uint64_t>(status.st_dev)),
                        static_cast<std::uint64_t>(status.st_ino)};
}

// O_CLOEXEC: a program started from here must not keep the card locked
// after this process ends.
int OpenFolder(const std::filesystem::path& root)
{
    return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

std::optional<CardIdentity> IdentityOfCard(const std::filesystem::path& root)
{
    const int folder = OpenFolder(root);
    if (folder < 0) {
        return std::nullopt;
    }
    const std::optional<CardIdentity> identity = IdentityOfFolder(folder);
    const int error = errno;
    ::close(folder);
    errno = error;
    return identity;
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
    // folder's, locking the same card meets it.
    const int folder = OpenFolder(root);
    if (folder < 0) {
        return Result::Unavailable;
    }
    const std::optional<CardIdentity> identity = IdentityOfFolder(folder);
    if (!identity || ::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(folder);
        errno = error;
        return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    m_handle = folder;
    m_identity = identity;
    return Result::Taken;
}

} // namespace platform
