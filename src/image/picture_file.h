#pragma once

#include "image/image_decode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A picture file's bytes, or why they were not read.
struct PictureFileBytes {
    std::vector<std::uint8_t> bytes;
    std::optional<DecodeFailure> failure;
};

// Reads a regular file (no FIFO, device or link, which would block the read or
// lead off the card) whole; a file larger than limits.maxFileBytes is refused
// unread as TooLarge.
PictureFileBytes ReadPictureFile(const std::filesystem::path& path, const DecodeLimits& limits);
