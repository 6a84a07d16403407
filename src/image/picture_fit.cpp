#include "image/picture_fit.h"

#include "image/exif_orientation.h"
#include "image/gif_images.h"
#include "image/image_scale.h"
#include "image/picture_encode.h"
#include "image/picture_file.h"

#include <algorithm>
#include <cmath>

namespace {

// JPEG qualities tried, best first: 90 looks like the original on a phone's
// screen; below 40 the blocks show, and a smaller picture looks better.
constexpr int kFirstQuality = 90;
constexpr int kLowestQuality = 40;
constexpr int kQualityStep = 5;
// How much smaller each try after that is, at most; a long edge this short is
// as small as a picture is made.
constexpr double kShrinkStep = 0.8;
constexpr int kSmallestEdge = 16;
// The decoder's own scaling stops at half again the fitted size or more, so
// the area filter still averages several pixels into each. No sharpening
// follows: the decoder's DCT scaling and the area filter keep edges crisp,
// and sharpening would raise the JPEG's bytes under a limit and bring out
// the original's own compression blocks.
constexpr int kDecodeMarginNumerator = 3;
constexpr int kDecodeMarginDenominator = 2;

FitResult Refused(FitRefusal refusal)
{
    FitResult result;
    result.kind = FitResult::Kind::Refused;
    result.refusal = refusal;
    return result;
}

FitRefusal RefusalOf(DecodeFailure failure)
{
    switch (failure) {
    case DecodeFailure::Unreadable:
        return FitRefusal::Unreadable;
    case DecodeFailure::NotAPicture:
        return FitRefusal::NotAPicture;
    case DecodeFailure::TooLarge:
        return FitRefusal::TooLarge;
    case DecodeFailure::Damaged:
        break;
    }
    return FitRefusal::Damaged;
}

Size Swapped(Size size)
{
    return {size.height, size.width};
}

std::uint64_t Area(Size size)
{
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
}

bool FitsBox(Size picture, const std::optional<Size>& box)
{
    const auto within = [picture](Size b) { return picture.width <= b.width && picture.height <= b.height; };
    return !box || within(*box) || within(Swapped(*box));
}

// The box's orientation that keeps more of the picture.
Size FittedSize(Size picture, const std::optional<Size>& box)
{
    if (FitsBox(picture, box)) {
        return picture;
    }
    const Size upright = FitWithin(picture, *box);
    const Size turned = FitWithin(picture, Swapped(*box));
    return Area(turned) > Area(upright) ? turned : upright;
}

// Smaller by the factor, or at least by one step; never below 1 × 1.
Size Shrunk(Size size, double factor)
{
    factor = std::min(factor, kShrinkStep);
    return {std::max(1, static_cast<int>(size.width * factor)), std::max(1, static_cast<int>(size.height * factor))};
}

struct Encoded {
    std::vector<std::uint8_t> bytes;
    bool withinBytes = false;
};

// The image in the format within maxBytes when any quality brings it there;
// otherwise the smallest encoding tried.
Encoded EncodeWithin(const RgbaImage& image, ImageFormat format, const std::optional<std::uint64_t>& maxBytes)
{
    const auto within = [&maxBytes](const std::vector<std::uint8_t>& bytes) {
        return !bytes.empty() && (!maxBytes || bytes.size() <= *maxBytes);
    };
    if (format != ImageFormat::Jpeg) {
        std::vector<std::uint8_t> bytes = EncodePicture(image, format, kFirstQuality);
        const bool ok = within(bytes);
        return {std::move(bytes), ok};
    }
    // When even the lowest quality is over, no other is worth encoding.
    std::vector<std::uint8_t> lowest = EncodePicture(image, format, kLowestQuality);
    if (!within(lowest)) {
        return {std::move(lowest), false};
    }
    for (int quality = kFirstQuality; quality > kLowestQuality; quality -= kQualityStep) {
        std::vector<std::uint8_t> bytes = EncodePicture(image, format, quality);
        if (within(bytes)) {
            return {std::move(bytes), true};
        }
    }
    return {std::move(lowest), true};
}

} // namespace

FitResult FitPicture(std::span<const std::uint8_t> bytes, ImageFormat format, const FitLimits& limits,
                     const DecodeLimits& decodeLimits)
{
    const LimitedHeader limited = ReadImageHeaderWithin(bytes, decodeLimits);
    if (!limited.header) {
        return Refused(RefusalOf(limited.failure));
    }
    const ImageHeader& header = *limited.header;
    const Orientation orientation =
        header.format == ImageFormat::Jpeg ? ReadExifOrientation(bytes) : Orientation::AsStored;
    const bool swaps = SwapsSides(orientation);
    const Size shown = swaps ? Swapped(header.size) : header.size;
    const bool withinBytes = !limits.maxBytes || bytes.size() <= *limits.maxBytes;
    if (withinBytes && FitsBox(shown, limits.box)) {
        // The phone is given what the user had, its orientation tag and all.
        FitResult result;
        result.kind = FitResult::Kind::Unchanged;
        result.pictureSize = shown;
        result.fittedSize = shown;
        return result;
    }
    if (header.format == ImageFormat::Gif && CountGifImages(bytes) > 1) {
        return Refused(FitRefusal::Animated);
    }
    Size fitted = FittedSize(shown, limits.box);
    const Size stored = swaps ? Swapped(fitted) : fitted;
    const Size atLeast{stored.width * kDecodeMarginNumerator / kDecodeMarginDenominator + 1,
                       stored.height * kDecodeMarginNumerator / kDecodeMarginDenominator + 1};
    const DecodeResult decoded = DecodeImage(bytes, decodeLimits, atLeast);
    if (!decoded.decoded) {
        return Refused(RefusalOf(decoded.failure));
    }
    const RgbaImage& pixels = decoded.decoded->image;
    for (;;) {
        const RgbaImage image = Orient(ScaleTo(pixels, swaps ? Swapped(fitted) : fitted), orientation);
        if (!image.IsWhole()) {
            return Refused(FitRefusal::Damaged);
        }
        Encoded encoded = EncodeWithin(image, format, limits.maxBytes);
        if (encoded.withinBytes) {
            FitResult result;
            result.kind = FitResult::Kind::Converted;
            result.bytes = std::move(encoded.bytes);
            result.pictureSize = shown;
            result.fittedSize = fitted;
            return result;
        }
        if (encoded.bytes.empty() || !limits.maxBytes || std::max(fitted.width, fitted.height) <= kSmallestEdge) {
            return Refused(FitRefusal::CannotReachBytes);
        }
        // The bytes go roughly with the pixels: jump close to the size that
        // may fit rather than trying every step between.
        const double ratio = static_cast<double>(*limits.maxBytes) / static_cast<double>(encoded.bytes.size());
        fitted = Shrunk(fitted, std::sqrt(ratio));
    }
}

FitResult FitPicture(const std::filesystem::path& file, ImageFormat format, const FitLimits& limits,
                     const DecodeLimits& decodeLimits, platform::Links links)
{
    const PictureFileBytes read = ReadPictureFile(file, decodeLimits, links);
    if (read.failure) {
        return Refused(RefusalOf(*read.failure));
    }
    return FitPicture(read.bytes, format, limits, decodeLimits);
}
