#include "platform/platform.h"

#include <limits>

#include <sys/statvfs.h>

namespace platform {
namespace {

// An empty path stands for the current folder, as an empty drive text stands
// for the current drive on Windows.
std::optional<struct statvfs> VolumeFigures(const std::filesystem::path& path)
{
    const char* const query = path.empty() ? "." : path.c_str();
    struct statvfs figures {};
    if (::statvfs(query, &figures) != 0) {
        return std::nullopt;
    }
    return figures;
}

} // namespace

std::optional<std::uint64_t> FreeBytes(const std::filesystem::path& path)
{
    const auto figures = VolumeFigures(path);
    if (!figures) {
        return std::nullopt;
    }
    // f_bavail leaves out the blocks reserved for root, as the Windows query
    // leaves out what the user's quota does not allow.
    return static_cast<std::uint64_t>(figures->f_bavail) * figures->f_frsize;
}

std::optional<std::uint32_t> ClusterSize(const std::filesystem::path& path)
{
    const auto figures = VolumeFigures(path);
    // vfat reports its cluster size as the preferred block size.
    if (!figures || figures->f_bsize == 0 || figures->f_bsize > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(figures->f_bsize);
}

} // namespace platform
