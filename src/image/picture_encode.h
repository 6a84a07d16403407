#pragma once

#include "image/image.h"

#include <cstdint>
#include <vector>

// The image as a file of the format: a JPEG at the quality (1 to 100), a PNG,
// a GIF through EncodeGif, a 24-bit BMP. Formats without alpha (JPEG, BMP)
// show the image over white, as a viewer would, rather than whatever colour
// its transparent pixels happen to hold. Empty when the image is empty.
std::vector<std::uint8_t> EncodePicture(const RgbaImage& image, ImageFormat format, int jpegQuality);
