#include "platform/platform.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::intptr_t kNoFile = -1;

// A lock file another user made, or one on a read-only mount, still locks
// when opened for reading; a network file system may want write access for
// an exclusive lock, so that is asked first. O_CLOEXEC: a program started
// from this one must not keep the lock alive after this process ends.
int OpenLockFile(const std::filesystem::path& path)
{
    const int writable = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (writable >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) {
        return writable;
    }
    // A read-only folder without a lock file is refused for its mode, not for the missing file.
    const int refusal = errno;
    const int readable = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (readable < 0 && errno == ENOENT) {
        errno = refusal;
    }
    return readable;
}

} // namespace

FileLock::FileLock(std::filesystem::path path)
    : m_path(std::move(path))
    , m_handle(kNoFile)
{
}

FileLock::~FileLock()
{
    if (m_handle != kNoFile) {
        ::close(static_cast<int>(m_handle));
    }
}

FileLock::Result FileLock::TryLock()
{
    if (m_handle != kNoFile) {
        return Result::Taken;
    }
    const int descriptor = OpenLockFile(m_path);
    if (descriptor < 0) {
        return Result::Unavailable;
    }
    // flock belongs to the open file, not to the process (as fcntl's locks
    // do), so a second open in this same process is refused as well.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    m_handle = descriptor;
    return Result::Taken;
}

} // namespace platform
