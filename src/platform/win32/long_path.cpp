#include "platform/win32/long_path.h"

#include "platform/win32/windows_api.h"

#include <string_view>

namespace platform {
namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";
constexpr std::wstring_view kExtendedUncPrefix = L"\\\\?\\UNC\\";

// A folder's name may take up to 12 characters less (room for an 8.3 name),
// so folders are given the long form from there on.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

} // namespace

std::wstring SystemPath(const std::filesystem::path& path)
{
    const std::wstring& native = path.native();
    if (native.size() < kClassicLimit || native.starts_with(kExtendedPrefix)) {
        return native;
    }
    // \\server\share\... becomes \\?\UNC\server\share\...; it is absolute already, and
    // MinGW's library would take it for a folder on the current drive.
    if (native.starts_with(L"\\\\") || native.starts_with(L"//")) {
        const std::filesystem::path share(native.substr(2));
        return std::wstring(kExtendedUncPrefix) + share.lexically_normal().make_preferred().native();
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return native;
    }
    return std::wstring(kExtendedPrefix) + absolute.lexically_normal().make_preferred().native();
}

} // namespace platform
