#pragma once

#include "image/image.h"

#include <cstdint>
#include <string>
#include <vector>

// Pictures made by the tests themselves, so no large file is committed.

// A picture whose every pixel differs from its neighbours (red grows to the
// right, green downwards, blue in a checkerboard), opaque.
RgbaImage PatternImage(Size size);

// The bytes as a text, for TempDir::WriteFile.
std::string BytesText(const std::vector<std::uint8_t>& bytes);

// A PNG file whose header claims the size (8-bit RGBA) over a few bytes of
// image data: the shape of a decompression bomb.
std::vector<std::uint8_t> PngClaiming(Size size);
// The same for a GIF's logical screen and first image.
std::vector<std::uint8_t> GifClaiming(Size size);

// The JPEG with an Exif segment (APP1) right after its start, whose first
// directory holds the orientation tag at the value, in big- or little-endian
// byte order.
std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg, int orientation, bool bigEndian);

// A GIF of the frames that single-image GIFs (as EncodeGif writes them) hold,
// one after another, with the first one's screen and colour table.
std::vector<std::uint8_t> AnimatedGif(const std::vector<std::vector<std::uint8_t>>& frames);
