#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture's width and height in pixels.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Pixels as the windows draw them: rows top down, four bytes a pixel
// (red, green, blue, alpha), no padding between rows.
struct RgbaImage {
    Size size;
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return pixels.empty(); }
    // Whether there are pixels and exactly four bytes of each.
    bool IsWhole() const
    {
        return size.width > 0 && size.height > 0 &&
               pixels.size() == static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    }
};

// The picture formats the pipeline reads; what a file's first bytes say it is.
enum class ImageFormat { Jpeg, Png, Gif, Bmp };
