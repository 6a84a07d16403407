#pragma once

#include "image/image.h"

#include <cstdint>
#include <vector>

// The image as a single-image GIF file's bytes: its colours brought down to
// a palette of at most 256 (kept exactly when it has no more), pixels less
// than half opaque made fully transparent. Empty when the image is empty.
std::vector<std::uint8_t> EncodeGif(const RgbaImage& image);
