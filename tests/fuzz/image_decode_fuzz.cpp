// Any bytes decode to a whole picture within the limits or to a failure;
// what decodes scales and encodes again, and a thumbnail cache's reading of
// PNG texts takes the same bytes without harm.
#include "fuzz_check.h"

#include "image/image_decode.h"
#include "image/image_scale.h"
#include "image/png_encode.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    // Small limits keep each run quick; the refusal paths are the same at any limit.
    const DecodeLimits limits{1u << 20, 1u << 20};
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    // The input's length chooses between the whole picture and a thumbnail's scaled decode.
    const std::optional<Size> atLeast = size % 2 == 0 ? std::optional<Size>(Size{128, 128}) : std::nullopt;
    const DecodeResult result = DecodeImage(bytes, limits, atLeast);
    if (!header) {
        FUZZ_CHECK(!result.decoded && result.failure == DecodeFailure::NotAPicture);
    }
    if (result.decoded) {
        const DecodedImage& decoded = *result.decoded;
        FUZZ_CHECK(header && decoded.header.size == header->size && decoded.header.format == header->format);
        FUZZ_CHECK(static_cast<std::uint64_t>(header->size.width) * header->size.height <= limits.maxPixels);
        FUZZ_CHECK(decoded.image.IsWhole());
        FUZZ_CHECK(decoded.image.size.width <= header->size.width && decoded.image.size.height <= header->size.height);
        const RgbaImage thumbnail = ScaleToFit(decoded.image, {128, 128});
        FUZZ_CHECK(thumbnail.IsWhole() && thumbnail.size == FitWithin(decoded.image.size, {128, 128}));
        FUZZ_CHECK(!EncodePng(thumbnail).empty());
    }
    (void)ReadPngTexts(bytes);
    return 0;
}
