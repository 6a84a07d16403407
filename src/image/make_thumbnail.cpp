/*
 * Turns a picture file into a thumbnail or the reason for a placeholder. The extension is checked
 * before the file is opened, then the file is decoded near the wanted size, its real format is
 * compared with the extension, and the pixels are scaled the rest of the way.
 */
#include "image/thumbnail_cache.h"

#include "image/image_scale.h"
#include "image/picture_extension.h"

namespace {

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

ThumbnailResult MakeThumbnail(const std::filesystem::path& path, ThumbnailSize size, const DecodeLimits& limits)
{
    const std::optional<ImageFormat> expected = FormatOfExtension(path);
    if (!expected) {
        return {std::nullopt, PlaceholderReason::NotAPicture};
    }
    // The enum's numeric value is the edge of the square box in pixels.
    const int edge = static_cast<int>(size);
    const Size box{edge, edge};
    DecodeResult result = DecodeImageFile(path, limits, box);
    if (!result.decoded) {
        return {std::nullopt, ReasonOf(result.failure)};
    }
    // The decoder goes by the bytes, so a PNG named .jpg decodes well and is turned down only
    // here.
    if (result.decoded->header.format != *expected) {
        return {std::nullopt, PlaceholderReason::WrongFormat};
    }
    RgbaImage image = ScaleToFit(result.decoded->image, box);
    if (image.IsEmpty()) {
        return {std::nullopt, PlaceholderReason::Damaged};
    }
    return {Thumbnail{std::move(image), result.decoded->header.size, {}}, PlaceholderReason::Damaged};
}
