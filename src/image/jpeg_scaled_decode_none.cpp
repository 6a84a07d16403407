#include "image/jpeg_scaled_decode.h"

// Windows builds have no libjpeg-turbo: stb decodes JPEGs whole there.
std::optional<DecodeResult> DecodeJpegScaled(std::span<const std::uint8_t>, const ImageHeader&, std::optional<Size>)
{
    return std::nullopt;
}
