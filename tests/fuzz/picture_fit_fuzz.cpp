// Any bytes fit into a small box within a byte limit, come back as they were,
// or are refused; what is written decodes at the size it says and keeps to
// both limits. The Exif walker and the GIF block walker take the same bytes
// on their own without harm.
#include "fuzz_check.h"

#include "image/exif_orientation.h"
#include "image/gif_images.h"
#include "image/picture_fit.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    // Small limits keep each run quick; the refusal paths are the same at any limit.
    const DecodeLimits limits{1u << 20, 1u << 20};
    const Size box{24, 32};
    // The input's length chooses the format written and whether bytes are limited.
    const auto format = static_cast<ImageFormat>(size % 4);
    const std::optional<std::uint64_t> maxBytes =
        size % 8 < 4 ? std::optional<std::uint64_t>(2000) : std::nullopt;
    const FitResult result = FitPicture(bytes, format, {box, maxBytes}, limits);
    const auto fitsBox = [box](Size s) {
        return s.width > 0 && s.height > 0 &&
               ((s.width <= box.width && s.height <= box.height) || (s.width <= box.height && s.height <= box.width));
    };
    switch (result.kind) {
    case FitResult::Kind::Unchanged:
        FUZZ_CHECK(result.bytes.empty() && result.pictureSize == result.fittedSize && fitsBox(result.fittedSize));
        FUZZ_CHECK(!maxBytes || size <= *maxBytes);
        break;
    case FitResult::Kind::Converted: {
        FUZZ_CHECK(fitsBox(result.fittedSize));
        FUZZ_CHECK(!result.bytes.empty() && (!maxBytes || result.bytes.size() <= *maxBytes));
        const DecodeResult written = DecodeImage(result.bytes, {});
        FUZZ_CHECK(written.decoded && written.decoded->header.format == format);
        FUZZ_CHECK(written.decoded->header.size == result.fittedSize);
        FUZZ_CHECK(ReadExifOrientation(result.bytes) == Orientation::AsStored);
        break;
    }
    case FitResult::Kind::Refused:
        FUZZ_CHECK(result.bytes.empty());
        break;
    }
    const Orientation orientation = ReadExifOrientation(bytes);
    FUZZ_CHECK(static_cast<int>(orientation) >= 1 && static_cast<int>(orientation) <= 8);
    FUZZ_CHECK(CountGifImages(bytes) >= 0);
    return 0;
}
