#include "image/image_decode.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

std::optional<ImageFormat> FormatOf(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint8_t, 3> kJpeg = {0xff, 0xd8, 0xff};
    static constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::array<std::uint8_t, 6> kGif87 = {'G', 'I', 'F', '8', '7', 'a'};
    static constexpr std::array<std::uint8_t, 6> kGif89 = {'G', 'I', 'F', '8', '9', 'a'};
    static constexpr std::array<std::uint8_t, 2> kBmp = {'B', 'M'};
    if (StartsWith(bytes, kJpeg)) {
        return ImageFormat::Jpeg;
    }
    if (StartsWith(bytes, kPng)) {
        return ImageFormat::Png;
    }
    if (StartsWith(bytes, kGif87) || StartsWith(bytes, kGif89)) {
        return ImageFormat::Gif;
    }
    if (StartsWith(bytes, kBmp)) {
        return ImageFormat::Bmp;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes)
{
    const std::optional<ImageFormat> format = FormatOf(bytes);
    if (!format || bytes.size() > INT_MAX) {
        return std::nullopt;
    }
    // stb's info call reads the header alone (for a JPEG, the markers up to the frame).
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ||
        width <= 0 || height <= 0) {
        return ImageHeader{*format, {}};
    }
    return ImageHeader{*format, {width, height}};
}
