#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

// The attributes a caller may set; the others (directory, compressed, ...)
// are reported but belong to the file system.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
    | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE
    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool ChangeAttributes(const std::filesystem::path& path, DWORD toSet, DWORD toClear)
{
    const DWORD current = ::GetFileAttributesW(SystemPath(path).c_str());
    if (current == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const DWORD kept = current & kSettableAttributes;
    const DWORD wanted = (kept | toSet) & ~toClear;
    if (wanted == kept) {
        return true;
    }
    // "Normal" is the only way to say "none at all" and is valid only alone.
    return ::SetFileAttributesW(SystemPath(path).c_str(), wanted == 0 ? FILE_ATTRIBUTE_NORMAL : wanted) != FALSE;
}

} // namespace

bool MakeFileHidden(const std::filesystem::path& path)
{
    return ChangeAttributes(path, FILE_ATTRIBUTE_HIDDEN, 0);
}

bool RemoveFile(const std::filesystem::path& path)
{
    return ::DeleteFileW(SystemPath(path).c_str()) != 0;
}

bool MakeFileNormal(const std::filesystem::path& path)
{
    return ChangeAttributes(path, 0, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

// Every Windows volume keeps the attributes, and asking for them costs no volume query.
bool MakeFileHiddenOnVolume(const std::filesystem::path& path, const FolderVolume&)
{
    return MakeFileHidden(path);
}

bool MakeFileNormalOnVolume(const std::filesystem::path& path, const FolderVolume&)
{
    return MakeFileNormal(path);
}

} // namespace platform
