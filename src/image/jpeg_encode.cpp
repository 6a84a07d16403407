/*
 * Encodes through stb, which hands its output to AppendToByteVector with the vector as context; a
 * failed write drops the partial bytes and returns none.
 */
#include "image/jpeg_encode.h"

#include "image/stb_write_sink.h"

#include <stb/stb_image_write.h>

#include <algorithm>

std::vector<std::uint8_t> EncodeJpeg(const RgbaImage& image, int quality)
{
    if (!image.IsWhole()) {
        return {};
    }
    std::vector<std::uint8_t> jpeg;
    if (!stbi_write_jpg_to_func(AppendToByteVector, &jpeg, image.size.width, image.size.height, 4, image.pixels.data(),
                                std::clamp(quality, 1, 100))) {
        return {};
    }
    return jpeg;
}
