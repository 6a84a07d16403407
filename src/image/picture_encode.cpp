/*
 * Encodes an image in the format asked for, picking the encoder and preparing the pixels for it.
 * JPEG and BMP get a flattened copy from OverWhite, while PNG and GIF get the image as it is. An
 * encoder that fails yields an empty vector.
 */
#include "image/picture_encode.h"

#include "image/gif_encode.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "image/stb_write_sink.h"

#include <stb/stb_image_write.h>

namespace {

// Opaque pixels: each blended over white by its alpha.
RgbaImage OverWhite(const RgbaImage& image)
{
    RgbaImage opaque = image;
    for (std::size_t i = 0; i < opaque.pixels.size(); i += 4) {
        const unsigned alpha = opaque.pixels[i + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const unsigned value = opaque.pixels[i + channel];
            // Adding 127 rounds the division by 255 to nearest: black at alpha 128 gives (0 +
            // 32385 + 127) / 255 = 127.
            opaque.pixels[i + channel] = static_cast<std::uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
        }
        opaque.pixels[i + 3] = 255;
    }
    return opaque;
}

std::vector<std::uint8_t> EncodeBmp(const RgbaImage& image)
{
    std::vector<std::uint8_t> rgb;
    // Three bytes are kept of each four, because stb is told below that the pixels have 3
    // channels.
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        rgb.insert(rgb.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                   image.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    std::vector<std::uint8_t> bmp;
    if (!stbi_write_bmp_to_func(AppendToByteVector, &bmp, image.size.width, image.size.height, 3, rgb.data())) {
        return {};
    }
    return bmp;
}

} // namespace

std::vector<std::uint8_t> EncodePicture(const RgbaImage& image, ImageFormat format, int jpegQuality)
{
    // Keeps images that are not whole from the loops above, which read i + 3 without a check.
    if (!image.IsWhole()) {
        return {};
    }
    switch (format) {
    case ImageFormat::Jpeg:
        return EncodeJpeg(OverWhite(image), jpegQuality);
    case ImageFormat::Png:
        return EncodePng(image);
    case ImageFormat::Gif:
        return EncodeGif(image);
    case ImageFormat::Bmp:
        return EncodeBmp(OverWhite(image));
    }
    return {};
}
