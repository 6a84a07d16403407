/*
 * Builds an opaque RGBA test picture in memory, red rising rightwards and green downwards over a
 * flat blue; equal size and seed give equal pixels.
 */
#pragma once

#include "image/image.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// Smooth light with grain, so the JPEGs weigh what a phone's photos do.
inline RgbaImage PhotoLike(Size size, unsigned seed)
{
    RgbaImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 4)};
    std::minstd_rand grain(seed);
    std::size_t i = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // One draw from -12 to 11 shifts all three colours alike, so the grain is grey.
            const int noise = static_cast<int>(grain() % 24) - 12;
            image.pixels[i++] = static_cast<std::uint8_t>(std::clamp(x * 255 / size.width + noise, 0, 255));
            image.pixels[i++] = static_cast<std::uint8_t>(std::clamp(y * 255 / size.height + noise, 0, 255));
            // Seed 5 gives 300 % 256 = 44 before the noise.
            image.pixels[i++] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(seed * 60 % 256) + noise, 0, 255));
            image.pixels[i++] = 255;
        }
    }
    return image;
}
