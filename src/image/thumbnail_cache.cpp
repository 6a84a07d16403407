/*
 * Looks up, checks and stores thumbnails as PNG files whose text chunks tie them to one state of a
 * picture. A lookup first takes a stamp of the picture, then reads the cache file and compares its
 * texts with the stamp, decoding only on a match. On a miss, Get has MakeThumbnail do the work and
 * stores the result with the stamp taken before the decode. A cache file that is absent,
 * unreadable or out of date counts as a miss, and a failed store still returns the thumbnail.
 */
#include "image/thumbnail_cache.h"

#include "core/md5.h"
#include "image/png_encode.h"
#include "image/private_file_write.h"
#include "platform/platform.h"
#include "quillfern_version.h"

#include <charconv>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the cache holds of a picture as it is now: a cached thumbnail is good
// only while both still match.
struct PictureStamp {
    // Kept as text, the way the PNG stores them, so that matching is plain string comparison.
    std::string uri;
    std::string mtime;
    std::string size;
};

std::optional<PictureStamp> StampOf(const fs::path& picture)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(picture, error);
    // An entry of any other kind gives no stamp, and so neither a lookup nor a thumbnail.
    if (error || platform::EntryKindOf(absolute) != platform::EntryKind::File) {
        return std::nullopt;
    }
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(absolute);
    const std::uintmax_t size = fs::file_size(absolute, error);
    if (!times || error) {
        return std::nullopt;
    }
    return PictureStamp{FileUri(absolute), std::to_string(times->lastWrite), std::to_string(size)};
}

const std::string* FindText(const std::vector<PngText>& texts, std::string_view keyword)
{
    for (const PngText& text : texts) {
        if (text.keyword == keyword) {
            return &text.text;
        }
    }
    return nullptr;
}

int NumberOr(const std::string* text, int fallback)
{
    int value = 0;
    // A missing text, one that does not start with a number, or one too large for an int gives the
    // fallback; "12x" reads as 12.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc{}) {
        return fallback;
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const fs::path& path)
{
    // No thumbnail of 256 × 256 comes near this; a larger file is not ours.
    constexpr std::uintmax_t kMaxBytes = 4u << 20;
    std::error_code error;
    if (platform::EntryKindOf(path) != platform::EntryKind::File) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (error || size > kMaxBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // Fails when the file has shrunk since its size was taken. An empty file passes and is turned
    // down later for lacking the PNG signature.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<Thumbnail> ReadCached(const fs::path& cacheFile, const PictureStamp& stamp, int edge)
{
    const std::optional<std::vector<std::uint8_t>> bytes = ReadSmallFile(cacheFile);
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<std::vector<PngText>> texts = ReadPngTexts(*bytes);
    if (!texts) {
        return std::nullopt;
    }
    const std::string* uri = FindText(*texts, "Thumb::URI");
    const std::string* mtime = FindText(*texts, "Thumb::MTime");
    const std::string* size = FindText(*texts, "Thumb::Size");
    // Size is optional in the standard; when another program left it out, MTime decides.
    if (!uri || *uri != stamp.uri || !mtime || *mtime != stamp.mtime || (size && *size != stamp.size)) {
        return std::nullopt;
    }
    // The first limit is edge × edge, 256 × 256 = 65536 for Large; the second is the file's own
    // length.
    const DecodeLimits thumbnailLimits{static_cast<std::uint64_t>(edge) * static_cast<std::uint64_t>(edge),
                                       bytes->size()};
    DecodeResult decoded = DecodeImage(*bytes, thumbnailLimits);
    if (!decoded.decoded || decoded.decoded->header.format != ImageFormat::Png) {
        return std::nullopt;
    }
    const Size pictureSize{NumberOr(FindText(*texts, "Thumb::Image::Width"), 0),
                           NumberOr(FindText(*texts, "Thumb::Image::Height"), 0)};
    return Thumbnail{std::move(decoded.decoded->image), pictureSize, cacheFile};
}

std::vector<PngText> TextsFor(const PictureStamp& stamp, Size pictureSize)
{
    return {
        {"Thumb::URI", stamp.uri},
        {"Thumb::MTime", stamp.mtime},
        {"Thumb::Size", stamp.size},
        {"Thumb::Image::Width", std::to_string(pictureSize.width)},
        {"Thumb::Image::Height", std::to_string(pictureSize.height)},
        {"Software", "Quillfern " QUILLFERN_VERSION},
    };
}

const char* FolderName(ThumbnailSize size)
{
    return size == ThumbnailSize::Large ? "large" : "normal";
}

} // namespace

ThumbnailCache::ThumbnailCache(fs::path root)
    : m_root(std::move(root))
{
}

fs::path ThumbnailCache::CacheFileFor(const ThumbnailRequest& request) const
{
    std::error_code error;
    // The same URI as in the stamp goes into the hash, so a relative path and its absolute form
    // share one cache file. Without an absolute path the given one is hashed.
    const fs::path absolute = fs::absolute(request.path, error);
    return m_root / FolderName(request.size) / (Md5Hex(FileUri(error ? request.path : absolute)) + ".png");
}

std::optional<Thumbnail> ThumbnailCache::Cached(const ThumbnailRequest& request) const
{
    const std::optional<PictureStamp> stamp = StampOf(request.path);
    if (!stamp) {
        return std::nullopt;
    }
    // The enum's value is the edge length in pixels.
    return ReadCached(CacheFileFor(request), *stamp, static_cast<int>(request.size));
}

ThumbnailResult ThumbnailCache::Get(const ThumbnailRequest& request, const DecodeLimits& limits) const
{
    const std::optional<PictureStamp> stamp = StampOf(request.path);
    if (!stamp) {
        return {std::nullopt, PlaceholderReason::Unreadable};
    }
    const fs::path cacheFile = CacheFileFor(request);
    if (std::optional<Thumbnail> cached = ReadCached(cacheFile, *stamp, static_cast<int>(request.size))) {
        // The reason is a filler here, as a thumbnail is present.
        return {std::move(cached), PlaceholderReason::Damaged};
    }
    ThumbnailResult made = MakeThumbnail(request.path, request.size, limits);
    if (!made.thumbnail) {
        return made;
    }
    // A picture that changed while it was read carries the older stamp and is made again next time.
    const std::vector<std::uint8_t> png = EncodePng(made.thumbnail->image, TextsFor(*stamp, made.thumbnail->pictureSize));
    // Each step runs only if the one before succeeded. A failure leaves the thumbnail usable, just
    // without this cacheFile.
    if (!png.empty() && MakePrivateFolders(cacheFile.parent_path()) && WritePrivateFileAtomically(cacheFile, png)) {
        made.thumbnail->cacheFile = cacheFile;
    }
    return made;
}
