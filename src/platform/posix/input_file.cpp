#include "platform/platform.h"
#include "platform/posix/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

InputFile::InputFile(const std::filesystem::path& path, Links links)
    : m_handle(OpenRegularFile(path, O_RDONLY, links))
{
    if (m_handle >= 0) {
        // Only a hint for a larger read-ahead; the file reads the same without it.
        ::posix_fadvise(static_cast<int>(m_handle), 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

InputFile::~InputFile()
{
    if (IsOpen()) {
        ::close(static_cast<int>(m_handle));
    }
}

bool InputFile::IsOpen() const
{
    return m_handle >= 0;
}

std::int64_t InputFile::Read(void* buffer, std::size_t count)
{
    if (!IsOpen()) {
        errno = EBADF;
        return -1;
    }
    // A read may return fewer bytes than asked before the end, for example
    // when a signal arrives; only 0 means the end.
    auto* const bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(static_cast<int>(m_handle), bytes + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

} // namespace platform
