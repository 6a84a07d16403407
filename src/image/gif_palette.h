#pragma once

#include "image/image.h"

#include <array>
#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// An image as palette indices: its opaque colours, at most maxColours of
// them, and an index per pixel; pixels less than half opaque take the index
// transparent (one past the colours) when there are any.
struct IndexedImage {
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    bool hasTransparent = false;
    std::uint8_t transparent = 0;
};

// Exact when the image has no more colours than maxColours (2 to 256, one of
// them the transparent index when there is one), otherwise a median cut of its colours.
IndexedImage Quantise(const RgbaImage& image, int maxColours);
