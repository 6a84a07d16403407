#pragma once

#include "image/image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A PNG tEXt chunk: a Latin-1 keyword (1 to 79 bytes) and its text.
struct PngText {
    std::string keyword;
    std::string text;
    bool operator==(const PngText&) const = default;
};

// The image as an RGBA PNG file's bytes, with the texts as tEXt chunks before
// the image data; empty when the image is empty or a keyword is not valid.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image, const std::vector<PngText>& texts = {});

// The tEXt chunks of a PNG file's bytes, read up to the image data (where the
// thumbnail standard puts them); nothing when the bytes are no PNG.
std::optional<std::vector<PngText>> ReadPngTexts(std::span<const std::uint8_t> bytes);
