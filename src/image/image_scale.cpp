/*
 * Works out the size a picture takes inside a box and resamples its pixels to that size.
 * ScaleToFit joins the two steps: an empty size from FitWithin makes ScaleTo return an empty
 * image, so callers check the result for that.
 */
#include "image/image_scale.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstdint>

Size FitWithin(Size picture, Size box)
{
    if (picture.width <= 0 || picture.height <= 0) {
        return {};
    }
    if (picture.width <= box.width && picture.height <= box.height) {
        return picture;
    }
    // The side that hits the box first decides; the other is rounded, never to 0.
    const std::int64_t byWidth = static_cast<std::int64_t>(box.width) * picture.height;
    // Cross products in 64 bits compare the proportions without division or overflow: 4000 × 3000
    // in 256 × 256 gives 768000 against 1024000, so width decides and the result is 256 × 192.
    const std::int64_t byHeight = static_cast<std::int64_t>(box.height) * picture.width;
    if (byWidth <= byHeight) {
        // Adding half the divisor rounds to nearest. A 10000 × 10 picture in 100 × 100 gives 0
        // here, which the clamp raises to 1.
        const auto height = static_cast<int>((byWidth + picture.width / 2) / picture.width);
        return {std::max(box.width, 1), std::clamp(height, 1, std::max(box.height, 1))};
    }
    const auto width = static_cast<int>((byHeight + picture.height / 2) / picture.height);
    return {std::clamp(width, 1, std::max(box.width, 1)), std::max(box.height, 1)};
}

RgbaImage ScaleTo(const RgbaImage& image, Size size)
{
    if (!image.IsWhole() || size.width <= 0 || size.height <= 0) {
        return {};
    }
    if (size == image.size) {
        return image;
    }
    RgbaImage scaled{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 4)};
    constexpr int kAlphaChannel = 3;
    if (!stbir_resize_uint8_generic(image.pixels.data(), image.size.width, image.size.height, image.size.width * 4,
                                    scaled.pixels.data(), size.width, size.height, size.width * 4, 4, kAlphaChannel, 0,
                                    STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr)) {
        return {};
    }
    return scaled;
}

RgbaImage ScaleToFit(const RgbaImage& image, Size box)
{
    return ScaleTo(image, FitWithin(image.size, box));
}
