#pragma once

#include "image/image.h"
#include "image/image_decode.h"
#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// What a phone can take: a box a picture must go into, in either
// orientation, and the bytes its file may have.
struct FitLimits {
    std::optional<Size> box;
    std::optional<std::uint64_t> maxBytes;
};

// Why a picture could not be made to fit.
enum class FitRefusal {
    Unreadable,       // the file could not be read
    NotAPicture,      // its bytes are no picture format we read
    Damaged,          // a picture whose data does not decode
    TooLarge,         // past the decode limits (decompression bombs among them), refused from its header
    Animated,         // an animated GIF larger than the box, whose frames are not fitted
    CannotReachBytes, // no quality or size tried brings the file under maxBytes
};

struct FitResult {
    enum class Kind { Unchanged, Converted, Refused };
    Kind kind = Kind::Refused;
    // Converted: the new file's bytes, in the format asked for.
    std::vector<std::uint8_t> bytes;
    // The picture as it shows (after its EXIF orientation) and as it was made;
    // equal when unchanged.
    Size pictureSize;
    Size fittedSize;
    // Meaningful only when refused.
    FitRefusal refusal = FitRefusal::Damaged;
};

// Fits a picture file to the limits, writing it in the format given (that of
// the data file's extension): a picture larger than the box is scaled down
// into it, its proportions kept and its EXIF orientation applied and then
// dropped; a file past maxBytes is encoded again, a JPEG at lower qualities
// step by step. A picture that fits as it is comes back Unchanged, so its
// bytes can be copied as they are. Decoding keeps to decodeLimits. The file
// is only read, through a link only where links says so. Safe to call from
// any number of threads.
FitResult FitPicture(const std::filesystem::path& file, ImageFormat format, const FitLimits& limits,
                     const DecodeLimits& decodeLimits = {}, platform::Links links = platform::Links::Refuse);
// The same for a picture file's bytes held in memory.
FitResult FitPicture(std::span<const std::uint8_t> bytes, ImageFormat format, const FitLimits& limits,
                     const DecodeLimits& decodeLimits = {});
