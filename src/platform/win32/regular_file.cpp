/*
 * Opens files by path on the condition that they are regular files on a disk, and tells what kind
 * of entry a path names. The checks run on the opened handle and not on the path, so what was
 * examined is what the caller then reads or writes. OpenRegularFileStream builds on
 * OpenRegularFileHandle, and ownership passes from handle to descriptor to stream, with a failure
 * closing whichever holds it by then. Both leave the reason for a failure in the thread's last
 * error, while EntryKindOf answers by its result alone.
 */
#include "platform/win32/regular_file.h"

#include "platform/win32/long_path.h"

#include <fcntl.h>
#include <io.h>
#include <string>

namespace platform {
namespace {

EntryKind KindOfAttributes(DWORD attributes)
{
    // The link bit is tested first because a link to a folder carries both bits: attributes 0x410
    // give Link, 0x10 alone gives Folder.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return EntryKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
}

} // namespace

HANDLE OpenRegularFileHandle(const std::filesystem::path& path, DWORD access, DWORD share, DWORD creation, DWORD flags,
                             Links links)
{
    const DWORD linkFlag = links == Links::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    // Reading the attributes below needs the right to, which writing alone does not give.
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), access | FILE_READ_ATTRIBUTES, share, nullptr, creation,
                                      flags | linkFlag, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return file;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // Kept aside until the handle is closed, since CloseHandle may change the last error the
    // caller is to read.
    DWORD failure = ERROR_SUCCESS;
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        failure = static_cast<DWORD>(NotRegularFileErrorCode());
    } else if (!::GetFileInformationByHandle(file, &information)) {
        failure = ::GetLastError();
    } else if (links == Links::Refuse && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // Tested before the folder bit, so a refused link to a folder is reported as a link.
        failure = static_cast<DWORD>(LinkRefusedErrorCode());
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A folder gets this far only when the flags hold FILE_FLAG_BACKUP_SEMANTICS; without it
        // CreateFileW itself fails.
        failure = static_cast<DWORD>(NotRegularFileErrorCode());
    }
    if (failure != ERROR_SUCCESS) {
        ::CloseHandle(file);
        ::SetLastError(failure);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

EntryKind EntryKindOf(const std::filesystem::path& path, Links links)
{
    const std::wstring systemPath = SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(systemPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return EntryKind::Missing;
    }
    if (links == Links::Refuse || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return KindOfAttributes(attributes);
    }
    // What a link leads to, asked of the target itself.
    const HANDLE target = ::CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A link whose target is gone counts as missing, and so does one whose target cannot be
    // opened.
    if (target == INVALID_HANDLE_VALUE) {
        return EntryKind::Missing;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(target, &information);
    const DWORD type = ::GetFileType(target);
    ::CloseHandle(target);
    if (!known) {
        return EntryKind::Missing;
    }
    // The link has been followed, so its bit is masked out and the answer is never Link: 0x410
    // becomes 0x10, a Folder.
    return type == FILE_TYPE_DISK ? KindOfAttributes(information.dwFileAttributes & ~FILE_ATTRIBUTE_REPARSE_POINT)
                                  : EntryKind::Device;
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& path, const char* mode, Links links)
{
    const std::string narrow(mode);
    const bool reads = narrow.starts_with('r');
    // Appending is not offered: a mode must start with r, which needs an existing file, or w,
    // which creates or empties one.
    if (!reads && !narrow.starts_with('w')) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool both = narrow.find('+') != std::string::npos;
    const DWORD access = both ? GENERIC_READ | GENERIC_WRITE : (reads ? GENERIC_READ : GENERIC_WRITE);
    const DWORD flags = narrow.find('S') != std::string::npos ? FILE_FLAG_SEQUENTIAL_SCAN : FILE_ATTRIBUTE_NORMAL;
    // Shared as the C library's own open shares a file.
    const HANDLE file = OpenRegularFileHandle(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              reads ? OPEN_EXISTING : CREATE_ALWAYS, flags, links);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(file),
                                             (both ? _O_RDWR : (reads ? _O_RDONLY : _O_WRONLY)) | _O_BINARY);
    // Until a descriptor exists the handle is closed by itself; from then on the descriptor owns
    // it, and _close below closes both.
    if (descriptor < 0) {
        ::CloseHandle(file);
        ::SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return nullptr;
    }
    // The S has done its work as a CreateFileW flag and is left out here: "rbS" opens for a
    // sequential scan and gives the stream mode "rb".
    std::string streamMode;
    for (const char c : narrow) {
        if (c != 'S') {
            streamMode += c;
        }
    }
    std::FILE* stream = ::_fdopen(descriptor, streamMode.c_str());
    if (stream == nullptr) {
        ::_close(descriptor);
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return stream;
}

int LinkRefusedErrorCode()
{
    return ERROR_CANT_ACCESS_FILE;
}

int NotRegularFileErrorCode()
{
    return ERROR_BAD_FILE_TYPE;
}

} // namespace platform
