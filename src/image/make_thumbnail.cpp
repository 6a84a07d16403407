#include "image/thumbnail_cache.h"

#include "image/image_scale.h"

#include <array>
#include <utility>

namespace {

std::optional<ImageFormat> FormatOfExtension(const std::filesystem::path& path)
{
    static const std::array<std::pair<std::string_view, ImageFormat>, 5> kExtensions = {{
        {".jpg", ImageFormat::Jpeg},
        {".jpeg", ImageFormat::Jpeg},
        {".png", ImageFormat::Png},
        {".gif", ImageFormat::Gif},
        {".bmp", ImageFormat::Bmp},
    }};
    std::string extension = path.extension().string();
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const auto& [name, format] : kExtensions) {
        if (extension == name) {
            return format;
        }
    }
    return std::nullopt;
}

PlaceholderReason ReasonOf(DecodeFailure failure)
{
    switch (failure) {
    case DecodeFailure::Unreadable:
        return PlaceholderReason::Unreadable;
    case DecodeFailure::NotAPicture:
        return PlaceholderReason::NotAPicture;
    case DecodeFailure::TooLarge:
        return PlaceholderReason::TooLarge;
    case DecodeFailure::Damaged:
        break;
    }
    return PlaceholderReason::Damaged;
}

} // namespace

bool HasPictureExtension(const std::filesystem::path& path)
{
    return FormatOfExtension(path).has_value();
}

ThumbnailResult MakeThumbnail(const std::filesystem::path& path, ThumbnailSize size, const DecodeLimits& limits)
{
    const std::optional<ImageFormat> expected = FormatOfExtension(path);
    if (!expected) {
        return {std::nullopt, PlaceholderReason::NotAPicture};
    }
    const int edge = static_cast<int>(size);
    const Size box{edge, edge};
    DecodeResult result = DecodeImageFile(path, limits, box);
    if (!result.decoded) {
        return {std::nullopt, ReasonOf(result.failure)};
    }
    if (result.decoded->header.format != *expected) {
        return {std::nullopt, PlaceholderReason::WrongFormat};
    }
    RgbaImage image = ScaleToFit(result.decoded->image, box);
    if (image.IsEmpty()) {
        return {std::nullopt, PlaceholderReason::Damaged};
    }
    return {Thumbnail{std::move(image), result.decoded->header.size, {}}, PlaceholderReason::Damaged};
}
