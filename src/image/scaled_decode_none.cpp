#include "image/scaled_decode.h"

// Windows builds have neither libjpeg-turbo nor libpng: stb decodes pictures whole there.
std::optional<DecodeResult> DecodeJpegScaled(std::span<const std::uint8_t>, const ImageHeader&, std::optional<Size>)
{
    return std::nullopt;
}

std::optional<DecodeResult> DecodePngScaled(std::span<const std::uint8_t>, const ImageHeader&, std::optional<Size>)
{
    return std::nullopt;
}
