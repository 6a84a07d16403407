/*
 * Turns a picture file's bytes into RGBA pixels within the caller's limits. DecodeImage has
 * ReadImageHeaderWithin check the file size and header before any pixel is decoded, then offers
 * JPEGs and PNGs to a scaled decoder; when that gives no result, or for other formats, stb decodes
 * under a budget sized from the header.
 */
#include "image/image_decode.h"

#include "image/decode_budget.h"
#include "image/picture_file.h"
#include "image/scaled_decode.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// What stb may hold while decoding a picture of that many pixels: the output,
// a PNG's inflated rows at up to 16 bits a channel and its filter and
// de-interlace buffers, with room for tables. More than that means the data
// inflates past what the header promised.
std::uint64_t BudgetFor(Size size)
{
    const std::uint64_t pixels = static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
    // For 1000 × 1000 pixels this is 4,000,000 + 2 × 8,001,000 + 16,777,216 = 36,779,216 bytes.
    return pixels * 4 + (pixels * 8 + static_cast<std::uint64_t>(size.height)) * 2 + (16u << 20);
}

DecodeResult Failure(DecodeFailure failure)
{
    return DecodeResult{std::nullopt, failure};
}

DecodeResult DecodeWithStb(std::span<const std::uint8_t> bytes, const ImageHeader& header)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Failure(DecodeFailure::TooLarge);
    }
    // Declared before the pixels so that it is destroyed after them: the buffer is freed while its
    // budget is still in place.
    const DecodeBudget budget(BudgetFor(header.size));
    int width = 0;
    int height = 0;
    int channels = 0;
    struct PixelsFree {
        void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
    };
    const std::unique_ptr<stbi_uc, PixelsFree> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    // The size must match the header, since the budget and the result are both built on it. A
    // refused allocation tells a picture that is too large from damaged data.
    if (!pixels || Size{width, height} != header.size) {
        return Failure(budget.WasExceeded() ? DecodeFailure::TooLarge : DecodeFailure::Damaged);
    }
    DecodedImage decoded{{header.size, {}}, header, 1};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    decoded.image.pixels.assign(pixels.get(), pixels.get() + count);
    return DecodeResult{std::move(decoded), DecodeFailure::Damaged};
}

} // namespace

LimitedHeader ReadImageHeaderWithin(std::span<const std::uint8_t> bytes, const DecodeLimits& limits)
{
    if (bytes.size() > limits.maxFileBytes) {
        return {std::nullopt, DecodeFailure::TooLarge};
    }
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (!header) {
        return {std::nullopt, DecodeFailure::NotAPicture};
    }
    if (header->size.width <= 0 || header->size.height <= 0) {
        return {std::nullopt, DecodeFailure::Damaged};
    }
    // Multiplied in 64 bits, as 65536 × 65536 would come to 0 in 32.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(header->size.width) * static_cast<std::uint64_t>(header->size.height);
    if (pixels > limits.maxPixels) {
        return {std::nullopt, DecodeFailure::TooLarge};
    }
    // The failure means nothing beside a header; callers test the header first.
    return {header, DecodeFailure::Damaged};
}

DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits, std::optional<Size> atLeast)
{
    const LimitedHeader limited = ReadImageHeaderWithin(bytes, limits);
    if (!limited.header) {
        return Failure(limited.failure);
    }
    const std::optional<ImageHeader>& header = limited.header;
    std::optional<DecodeResult> scaled;
    if (header->format == ImageFormat::Jpeg) {
        scaled = DecodeJpegScaled(bytes, *header, atLeast);
    } else if (header->format == ImageFormat::Png) {
        scaled = DecodePngScaled(bytes, *header, atLeast);
    }
    // A scaled decoder's result is final even when it is a failure; only an empty optional leads
    // on to stb.
    if (scaled) {
        return std::move(*scaled);
    }
    return DecodeWithStb(bytes, *header);
}

DecodeResult DecodeImageFile(const std::filesystem::path& path, const DecodeLimits& limits, std::optional<Size> atLeast)
{
    const PictureFileBytes file = ReadPictureFile(path, limits);
    if (file.failure) {
        return Failure(*file.failure);
    }
    return DecodeImage(file.bytes, limits, atLeast);
}
