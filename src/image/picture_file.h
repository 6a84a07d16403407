#pragma once

#include "image/image_decode.h"
#include "platform/platform.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A picture file's bytes, or why they were not read.
struct PictureFileBytes {
    std::vector<std::uint8_t> bytes;
    std::optional<DecodeFailure> failure;
};

// Reads a regular file whole: no FIFO or device, which would block the read,
// and no link unless followed (a card file's link could lead off the card; a
// file the user named on the PC may be a link of the user's own). A file
// larger than limits.maxFileBytes is refused unread as TooLarge.
PictureFileBytes ReadPictureFile(const std::filesystem::path& path, const DecodeLimits& limits,
                                 platform::Links links = platform::Links::Refuse);
