#pragma once

#include "image/image_decode.h"

// A JPEG decoded by a decoder that scales while it decodes (1/2, 1/4, 1/8),
// at the smallest scale that still covers FitWithin(picture, atLeast). Nothing when this build
// has no such decoder or the picture is of a kind it does not convert (CMYK),
// which leaves the JPEG to the general decoder.
std::optional<DecodeResult> DecodeJpegScaled(std::span<const std::uint8_t> bytes, const ImageHeader& header,
                                             std::optional<Size> atLeast);
