#include "test_pictures.h"

#include "image/png_chunks.h"

#include <algorithm>
#include <iterator>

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

std::vector<std::uint8_t> WithExifOrientation(const std::vector<std::uint8_t>& jpeg, int orientation, bool bigEndian)
{
    const auto put = [bigEndian](std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            const int shift = 8 * (bigEndian ? count - 1 - i : i);
            out.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    std::vector<std::uint8_t> tiff = {bigEndian ? std::uint8_t{'M'} : std::uint8_t{'I'},
                                      bigEndian ? std::uint8_t{'M'} : std::uint8_t{'I'}};
    put(tiff, 42, 2);
    put(tiff, 8, 4); // the first directory follows the header
    put(tiff, 2, 2); // two entries: a resolution unit before the orientation
    const auto entry = [&](std::uint32_t tag, std::uint32_t value) {
        put(tiff, tag, 2);
        put(tiff, 3, 2); // SHORT
        put(tiff, 1, 4);
        put(tiff, value, 2);
        put(tiff, 0, 2);
    };
    entry(0x0128, 2);
    entry(0x0112, static_cast<std::uint32_t>(orientation));
    put(tiff, 0, 4); // no next directory
    const std::size_t length = 2 + 6 + tiff.size();
    // Appended byte by byte: GCC 12 sees a range insert into a vector this
    // small as overflowing it once it is optimised.
    std::vector<std::uint8_t> result;
    const auto append = [&result](auto first, auto last) { std::copy(first, last, std::back_inserter(result)); };
    append(jpeg.begin(), jpeg.begin() + 2);
    const std::uint8_t segmentHead[] = {0xff, 0xe1, static_cast<std::uint8_t>(length >> 8),
                                        static_cast<std::uint8_t>(length & 0xff), 'E', 'x', 'i', 'f', 0, 0};
    append(std::begin(segmentHead), std::end(segmentHead));
    append(tiff.begin(), tiff.end());
    append(jpeg.begin() + 2, jpeg.end());
    return result;
}

std::vector<std::uint8_t> AnimatedGif(const std::vector<std::vector<std::uint8_t>>& frames)
{
    // A frame's blocks start past the screen descriptor and its colour table
    // and end before the trailer.
    const auto blocksStart = [](const std::vector<std::uint8_t>& gif) {
        const std::size_t table = (gif[10] & 0x80) ? 3u << ((gif[10] & 7) + 1) : 0;
        return gif.begin() + static_cast<std::ptrdiff_t>(13 + table);
    };
    std::vector<std::uint8_t> animated(frames.front().begin(), blocksStart(frames.front()));
    for (const std::vector<std::uint8_t>& frame : frames) {
        animated.insert(animated.end(), blocksStart(frame), frame.end() - 1);
    }
    animated.push_back(';');
    return animated;
}
