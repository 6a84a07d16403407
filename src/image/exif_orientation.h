#pragma once

#include "image/image.h"

#include <cstdint>
#include <span>

// How a camera says its pixels are to be turned for showing: the EXIF
// orientation, 1 (as stored) to 8.
enum class Orientation : std::uint8_t {
    AsStored = 1,
    MirroredLeftRight = 2,
    Turned180 = 3,
    MirroredTopBottom = 4,
    Transposed = 5,
    TurnedClockwise = 6,
    Transversed = 7,
    TurnedCounterclockwise = 8,
};

// The orientation a JPEG's Exif segment states; AsStored when the bytes have
// none, or a segment that does not hold together. Reads only within the bytes.
Orientation ReadExifOrientation(std::span<const std::uint8_t> jpeg);

// Whether showing the picture swaps its width and height.
bool SwapsSides(Orientation orientation);

// The stored pixels as they are shown.
RgbaImage Orient(const RgbaImage& image, Orientation orientation);
