#include "platform/platform.h"

#include "platform/win32/long_path.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>

namespace platform {

// _O_EXCL fails on any existing name, a symbolic link included.
std::FILE* CreateNewStream(const std::filesystem::path& path)
{
    const int descriptor =
        ::_wopen(SystemPath(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* stream = descriptor < 0 ? nullptr : ::_fdopen(descriptor, "wb");
    // When _fdopen fails, the descriptor still belongs to this function and is closed here; on
    // success the stream owns it, and fclose closes both.
    if (descriptor >= 0 && stream == nullptr) {
        ::_close(descriptor);
    }
    return stream;
}

bool SyncStream(std::FILE* stream)
{
    return SyncAllowed(SyncKind::Stream, {}) && _commit(_fileno(stream)) == 0;
}

// Windows writes a file's cached data out on its own as it is written.
void StartWritingOut(std::FILE*) {}

bool SeekStream(std::FILE* stream, std::int64_t offset, int whence)
{
    return ::_fseeki64(stream, offset, whence) == 0;
}

} // namespace platform
