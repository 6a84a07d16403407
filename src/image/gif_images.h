#pragma once

#include <cstdint>
#include <span>

// How many images (image descriptors) a GIF file's blocks hold, counted up to
// its trailer or to where its blocks stop holding together: more than one
// makes an animation. 0 for bytes that are no GIF. Reads only within the bytes.
int CountGifImages(std::span<const std::uint8_t> gif);
