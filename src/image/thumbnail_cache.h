#pragma once

#include "image/image.h"
#include "image/image_decode.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

// The two sizes of the freedesktop thumbnail standard: the longer side of a
// thumbnail is at most this many pixels.
enum class ThumbnailSize { Normal = 128, Large = 256 };

struct ThumbnailRequest {
    std::filesystem::path path; // the picture (a card's data file)
    ThumbnailSize size = ThumbnailSize::Normal;
};

struct Thumbnail {
    RgbaImage image;                  // at most the requested size on its longer side
    Size pictureSize;                 // the whole picture's width × height (0 × 0 when another program's cached thumbnail does not say)
    std::filesystem::path cacheFile;  // where the cache keeps it (empty when it could not be stored)
};

// Why a row shows a placeholder instead of a thumbnail.
enum class PlaceholderReason {
    NotAPicture,     // the extension names no picture format, or the contents are not a picture
    WrongFormat,     // a picture, but not of the format its extension says
    Damaged,         // the picture does not decode
    TooLarge,        // past the decode limits (a decompression bomb, or simply too big)
    Unreadable,      // the file could not be read
};

// A thumbnail or the reason for a placeholder.
struct ThumbnailResult {
    std::optional<Thumbnail> thumbnail;
    PlaceholderReason reason = PlaceholderReason::Damaged; // meaningful only without a thumbnail
};

// The thumbnail cache of the freedesktop standard, shared with the desktop's
// file managers: <root>/normal and <root>/large, one PNG per picture named by
// the MD5 of its file URI, carrying Thumb::URI, Thumb::MTime and Thumb::Size.
// A cached thumbnail whose MTime or Size no longer match the file is stale
// and is made anew. Every member is const and keeps no state between calls:
// any number of worker threads may use one cache at a time.
class ThumbnailCache {
public:
    explicit ThumbnailCache(std::filesystem::path root);
    // $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails) on Linux;
    // %LOCALAPPDATA%\Quillfern\thumbnails on Windows.
    static std::optional<ThumbnailCache> ForThisUser();

    const std::filesystem::path& Root() const { return m_root; }
    // The PNG the cache keeps (or would keep) for the picture at that size.
    std::filesystem::path CacheFileFor(const ThumbnailRequest& request) const;

    // The cached thumbnail when one matches the file as it is now; no decode of
    // the picture, so a window may ask it for every row before queueing work.
    std::optional<Thumbnail> Cached(const ThumbnailRequest& request) const;
    // The cached thumbnail, or one made now and stored (written atomically,
    // mode 0600 in folders of mode 0700). A file that gives a placeholder is
    // not stored: its refusal comes from the header or a bounded decode, and
    // costs about what reading the failure back would.
    ThumbnailResult Get(const ThumbnailRequest& request, const DecodeLimits& limits = {}) const;

private:
    std::filesystem::path m_root;
};

// The file:// URI of an absolute path as the thumbnail standard names files
// by it: every byte but the unreserved ones and '/' percent-encoded.
std::string FileUri(const std::filesystem::path& absolutePath);

// The thumbnail of one picture, made without any cache: decode (scaled while
// decoding where the format allows), scale to fit, or the placeholder reason.
ThumbnailResult MakeThumbnail(const std::filesystem::path& path, ThumbnailSize size, const DecodeLimits& limits = {});
