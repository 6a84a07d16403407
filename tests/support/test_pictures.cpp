#include "test_pictures.h"

#include "image/png_chunks.h"

#include <algorithm>

namespace {

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void AppendLittleEndian16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

} // namespace

RgbaImage PatternImage(Size size)
{
    RgbaImage image{size, {}};
    image.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>(x * 255 / std::max(size.width - 1, 1)));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 255 / std::max(size.height - 1, 1)));
            image.pixels.push_back(((x / 8 + y / 8) % 2) ? 220 : 30);
            image.pixels.push_back(255);
        }
    }
    return image;
}

std::string BytesText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> PngClaiming(Size size)
{
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(size.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(size.height));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
    // A zlib stream of one empty stored block: nowhere near the rows the header promises.
    const std::vector<std::uint8_t> data = {0x78, 0x01, 0x01, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x01};
    AppendPngChunk(png, "IDAT", data);
    AppendPngChunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> GifClaiming(Size size)
{
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    AppendLittleEndian16(gif, size.width);
    AppendLittleEndian16(gif, size.height);
    // A global table of two colours, then one image descriptor over the whole screen.
    gif.insert(gif.end(), {0x80, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, ','});
    AppendLittleEndian16(gif, 0);
    AppendLittleEndian16(gif, 0);
    AppendLittleEndian16(gif, size.width);
    AppendLittleEndian16(gif, size.height);
    gif.insert(gif.end(), {0x00, 0x02, 0x02, 0x4c, 0x01, 0x00, ';'});
    return gif;
}
