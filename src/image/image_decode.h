#pragma once

#include "image/image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

// What a decode may cost. A file past these limits is refused from its header,
// before the decoder allocates anything for its pixels, so a small file that
// claims to be huge (a decompression bomb) costs nothing.
struct DecodeLimits {
    // Pixels the header may claim (width × height of the whole picture).
    std::uint64_t maxPixels = 50'000'000;
    // Bytes a picture file may have; larger files are not read at all.
    std::uint64_t maxFileBytes = 128u << 20;
};

// How the header describes a picture, read without decoding it.
struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    Size size;
};

// Why no picture came out.
enum class DecodeFailure {
    Unreadable,  // the file could not be opened or read
    NotAPicture, // its first bytes are no format we read
    TooLarge,    // the header (or the file size) is past the limits: refused before decoding
    Damaged,     // a known format whose data does not decode
};

struct DecodedImage {
    RgbaImage image;
    ImageHeader header;       // the whole picture's format and size, before any scaling
    // The decoder's own scaling (1, 2, 4 or 8 for a JPEG, any whole n for a PNG):
    // the image is 1/n of the picture, rounded up.
    int scaleDenominator = 1;
};

// A decode's picture or the reason it has none.
struct DecodeResult {
    std::optional<DecodedImage> decoded;
    DecodeFailure failure = DecodeFailure::Damaged; // meaningful only without a picture
};

// The format and size from the first bytes; nothing when they are no picture
// we read, a size of 0 × 0 when the format's header is damaged.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

// A picture's header, or why the limits refuse it before any decoding: the
// checks DecodeImage makes first (file size, a known format, a header that
// states a size, the pixels it claims).
struct LimitedHeader {
    std::optional<ImageHeader> header;
    DecodeFailure failure = DecodeFailure::Damaged; // meaningful only without a header
};
LimitedHeader ReadImageHeaderWithin(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);

// Decodes a picture held in memory. With atLeast, a decoder that can scale
// while it decodes (JPEG through libjpeg-turbo, PNG through libpng; not on
// Windows) decodes at the smallest of its
// scales that still covers FitWithin(picture, atLeast) — what a caller fitting
// the picture into atLeast ends with — so a thumbnail of a 12 MP photo never
// decodes it whole; callers scale the rest of the way with ScaleToFit.
// A GIF decodes as its first frame. Safe to call from any number of threads.
DecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const DecodeLimits& limits,
                         std::optional<Size> atLeast = std::nullopt);
// The same for a file; a file larger than limits.maxFileBytes is refused unread.
DecodeResult DecodeImageFile(const std::filesystem::path& path, const DecodeLimits& limits,
                             std::optional<Size> atLeast = std::nullopt);
