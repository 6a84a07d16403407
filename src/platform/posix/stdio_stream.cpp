#include "platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::FILE* CreateNewStream(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* stream = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    if (descriptor >= 0 && stream == nullptr) {
        ::close(descriptor);
    }
    return stream;
}

bool SyncStream(std::FILE* stream)
{
    return SyncAllowed(SyncKind::Stream, {}) && ::fsync(::fileno(stream)) == 0;
}

void StartWritingOut(std::FILE* stream)
{
    // Length 0: from the start to the end of the file; pages already written
    // out are clean and cost nothing.
    ::sync_file_range(::fileno(stream), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool SeekStream(std::FILE* stream, std::int64_t offset, int whence)
{
    return ::fseeko(stream, static_cast<off_t>(offset), whence) == 0;
}

} // namespace platform
