/*
 * Hands out a descriptor or a stdio stream only for a regular file, and tells what kind of entry a
 * path names. The check runs on the opened descriptor, so the file judged is the file returned
 * even if the path is replaced meanwhile. Streams pass through the same check once their mode
 * string is turned into open flags.
 */
#include "platform/posix/regular_file.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

EntryKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode)) {
        return EntryKind::File;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    if (S_ISLNK(mode)) {
        return EntryKind::Link;
    }
    if (S_ISFIFO(mode)) {
        return EntryKind::Fifo;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return EntryKind::Device;
    }
    return EntryKind::Other;
}

} // namespace

int OpenRegularFile(const std::filesystem::path& path, int openFlags, Links links)
{
    const int flags = openFlags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int descriptor = ::open(path.c_str(), flags, 0666);
    if (descriptor < 0) {
        return -1;
    }
    struct stat status {};
    int failure = 0;
    int openedFlags = -1;
    if (::fstat(descriptor, &status) != 0) {
        failure = errno;
    } else if (!S_ISREG(status.st_mode)) {
        failure = S_ISDIR(status.st_mode) ? EISDIR : NotRegularFileErrorCode();
    } else if ((openedFlags = ::fcntl(descriptor, F_GETFL)) < 0
               || ::fcntl(descriptor, F_SETFL, openedFlags & ~O_NONBLOCK) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::close(descriptor);
        // Closing may overwrite errno, so the cause is put back afterwards.
        errno = failure;
        return -1;
    }
    return descriptor;
}

EntryKind EntryKindOf(const std::filesystem::path& path, Links links)
{
    struct stat status {};
    const int result = links == Links::Refuse ? ::lstat(path.c_str(), &status) : ::stat(path.c_str(), &status);
    // Any failure counts as Missing, a denied folder on the way as much as an absent name; with
    // links followed, a dangling link too.
    return result == 0 ? KindOfMode(status.st_mode) : EntryKind::Missing;
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& path, const char* mode, Links links)
{
    // 'S' is the Windows C library's hint for sequential access; glibc has no
    // such flag, so it is left out rather than passed along.
    std::string posixMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c != 'S') {
            posixMode += *c;
        }
    }
    const bool reads = posixMode.starts_with('r');
    // Append modes and an empty string are turned away here, before the file is touched.
    if (!reads && !posixMode.starts_with('w')) {
        errno = EINVAL;
        return nullptr;
    }
    const bool both = posixMode.find('+') != std::string::npos;
    const int access = both ? O_RDWR : (reads ? O_RDONLY : O_WRONLY);
    // "w+" gives O_RDWR with O_CREAT and O_TRUNC, "r+" gives O_RDWR alone, so a reading mode
    // neither creates nor empties a file.
    const int descriptor = OpenRegularFile(path, reads ? access : access | O_CREAT | O_TRUNC, links);
    std::FILE* stream = descriptor < 0 ? nullptr : ::fdopen(descriptor, posixMode.c_str());
    if (descriptor >= 0 && stream == nullptr) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
    }
    return stream;
}

// The code open sets when O_NOFOLLOW meets a link as the path's last part.
int LinkRefusedErrorCode()
{
    return ELOOP;
}

// Linux has no code of its own for "no regular file"; an invalid argument is what the file was.
int NotRegularFileErrorCode()
{
    return EINVAL;
}

} // namespace platform
