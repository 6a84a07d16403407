/*
 * Finds the cache folder from the environment, taking the first variable that holds an absolute
 * path. When none does, there is no cache and the caller gets nothing.
 */
#include "image/thumbnail_cache.h"

#include "platform/platform.h"

namespace {

// An environment variable's folder, when it is set to an absolute path
// (the base directory standard ignores a relative one).
std::optional<std::filesystem::path> AbsoluteFolderOf(const char* variable)
{
    const std::optional<std::string> value = platform::EnvironmentVariable(variable);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    // The char8_t cast makes path read the bytes as UTF-8 and not in the platform's narrow
    // encoding, which matters on Windows.
    std::filesystem::path folder(reinterpret_cast<const char8_t*>(value->c_str()));
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

} // namespace

std::optional<ThumbnailCache> ThumbnailCache::ForThisUser()
{
#ifdef _WIN32
    if (const std::optional<std::filesystem::path> local = AbsoluteFolderOf("LOCALAPPDATA")) {
        return ThumbnailCache(*local / "Quillfern" / "thumbnails");
    }
#else
    if (const std::optional<std::filesystem::path> cache = AbsoluteFolderOf("XDG_CACHE_HOME")) {
        return ThumbnailCache(*cache / "thumbnails");
    }
    // Reached too when XDG_CACHE_HOME is set but empty or relative.
    if (const std::optional<std::filesystem::path> home = AbsoluteFolderOf("HOME")) {
        return ThumbnailCache(*home / ".cache" / "thumbnails");
    }
#endif
    return std::nullopt;
}
