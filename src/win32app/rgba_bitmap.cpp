#include "win32app/rgba_bitmap.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint8_t Over(std::uint8_t colour, std::uint8_t alpha, std::uint8_t background)
{
    return static_cast<std::uint8_t>((colour * alpha + background * (255 - alpha) + 127) / 255);
}

} // namespace

HBITMAP BitmapOf(const RgbaImage& image, Size canvas, COLORREF background)
{
    if (!image.IsWhole() || canvas.width <= 0 || canvas.height <= 0) {
        return nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = canvas.width;
    info.bmiHeader.biHeight = -canvas.height; // rows top down, as the image has them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* out = static_cast<std::uint8_t*>(bits);
    const std::uint8_t red = GetRValue(background);
    const std::uint8_t green = GetGValue(background);
    const std::uint8_t blue = GetBValue(background);
    for (int i = 0; i < canvas.width * canvas.height; ++i) {
        out[4 * i] = blue;
        out[4 * i + 1] = green;
        out[4 * i + 2] = red;
        out[4 * i + 3] = 255;
    }
    const int left = std::max(0, (canvas.width - image.size.width) / 2);
    const int top = std::max(0, (canvas.height - image.size.height) / 2);
    const int width = std::min(image.size.width, canvas.width);
    const int height = std::min(image.size.height, canvas.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = &image.pixels[(static_cast<std::size_t>(y) * image.size.width + x) * 4];
            std::uint8_t* pixel = &out[(static_cast<std::size_t>(top + y) * canvas.width + left + x) * 4];
            pixel[0] = Over(in[2], in[3], blue);
            pixel[1] = Over(in[1], in[3], green);
            pixel[2] = Over(in[0], in[3], red);
        }
    }
    return bitmap;
}
