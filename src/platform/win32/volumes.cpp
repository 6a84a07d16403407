#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <string>

namespace platform {
namespace {

// The root of the volume holding the path (a drive root, a mounted folder or
// a share); empty for an empty path, which asks for the current drive.
std::optional<std::wstring> VolumeRoot(const std::filesystem::path& path)
{
    if (path.empty()) {
        return std::wstring();
    }
    const std::wstring systemPath = SystemPath(path);
    // The volume query answers for missing paths too; a missing path has no figures.
    if (::GetFileAttributesW(systemPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    // The root is never longer than the path it holds.
    std::wstring root(std::max<std::size_t>(systemPath.size(), MAX_PATH) + 1, L'\0');
    if (!::GetVolumePathNameW(systemPath.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
        return std::nullopt;
    }
    root.resize(std::wcslen(root.c_str()));
    return root;
}

const wchar_t* RootArgument(const std::wstring& root)
{
    return root.empty() ? nullptr : root.c_str();
}

} // namespace

std::optional<std::uint64_t> FreeBytes(const std::filesystem::path& path)
{
    const auto root = VolumeRoot(path);
    ULARGE_INTEGER availableToCaller{};
    if (!root || !::GetDiskFreeSpaceExW(RootArgument(*root), &availableToCaller, nullptr, nullptr)) {
        return std::nullopt;
    }
    return availableToCaller.QuadPart;
}

std::optional<std::uint32_t> ClusterSize(const std::filesystem::path& path)
{
    const auto root = VolumeRoot(path);
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD totalClusters = 0;
    if (!root
        || !::GetDiskFreeSpaceW(RootArgument(*root), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                                &totalClusters)) {
        return std::nullopt;
    }
    const std::uint64_t clusterBytes = std::uint64_t{sectorsPerCluster} * bytesPerSector;
    if (clusterBytes == 0 || clusterBytes > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(clusterBytes);
}

} // namespace platform
