#pragma once

#include "image/image_decode.h"

// Decoders that scale while they decode, at the smallest scale that still
// covers FitWithin(picture, atLeast), so a thumbnail of a 12 MP photo never
// holds the photo whole: JPEG through libjpeg-turbo's 1/2, 1/4, 1/8; PNG row
// by row through libpng, each n × n block averaged as it streams by. Nothing
// when this build has no such decoder or the picture is of a kind it leaves
// to the general decoder (a CMYK JPEG, an interlaced PNG, no scaling asked).
std::optional<DecodeResult> DecodeJpegScaled(std::span<const std::uint8_t> bytes, const ImageHeader& header,
                                             std::optional<Size> atLeast);
std::optional<DecodeResult> DecodePngScaled(std::span<const std::uint8_t> bytes, const ImageHeader& header,
                                            std::optional<Size> atLeast);
