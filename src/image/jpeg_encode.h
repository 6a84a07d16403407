#pragma once

#include "image/image.h"

#include <cstdint>
#include <vector>

// The image as a baseline JPEG file's bytes at the quality (1 to 100); alpha
// is dropped. Empty when the image is empty.
std::vector<std::uint8_t> EncodeJpeg(const RgbaImage& image, int quality = 90);
