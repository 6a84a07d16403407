/*
 * Tells a picture's format from its first bytes and reads its size from that format's fixed fields
 * or markers, decoding no pixels. ReadImageHeader asks FormatOf for the format and hands it to
 * HeaderSize, which checks that the bytes reach far enough before the byte-order helpers read
 * them. A known format whose size cannot be read still yields a header, with a size of 0 × 0.
 * Nothing is kept between calls.
 */
#include "image/image_decode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic)
{
    // The length is compared first, so std::equal never reads past the end of a short input.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

std::optional<ImageFormat> FormatOf(std::span<const std::uint8_t> bytes)
{
    static constexpr std::array<std::uint8_t, 3> kJpeg = {0xff, 0xd8, 0xff};
    static constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::array<std::uint8_t, 6> kGif87 = {'G', 'I', 'F', '8', '7', 'a'};
    static constexpr std::array<std::uint8_t, 6> kGif89 = {'G', 'I', 'F', '8', '9', 'a'};
    static constexpr std::array<std::uint8_t, 2> kBmp = {'B', 'M'};
    if (StartsWith(bytes, kJpeg)) {
        return ImageFormat::Jpeg;
    }
    if (StartsWith(bytes, kPng)) {
        return ImageFormat::Png;
    }
    if (StartsWith(bytes, kGif87) || StartsWith(bytes, kGif89)) {
        return ImageFormat::Gif;
    }
    if (StartsWith(bytes, kBmp)) {
        return ImageFormat::Bmp;
    }
    return std::nullopt;
}

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    // The span does not check its index, so callers make sure that offset + count is within the
    // bytes. The bytes 01 02 give 0x0102, which is 258.
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    // Runs from the last byte down, so the same bytes 01 02 give 0x0201, which is 513.
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

// A size as the header states it, however large: refusing it is the limits' job.
Size SizeOf(std::uint32_t width, std::uint32_t height)
{
    // A side up to this bound fits an int, so the casts below cannot turn negative.
    constexpr std::uint32_t kLargest = 1u << 30;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return {};
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The frame header's size: the markers are walked until a start-of-frame;
// a scan before it means there is none.
Size JpegSize(std::span<const std::uint8_t> bytes)
{
    // Skips the two-byte start marker that FormatOf has already matched.
    std::size_t offset = 2;
    // Four bytes hold a marker and its segment length; input that ends sooner has no size.
    while (offset + 4 <= bytes.size()) {
        if (bytes[offset] != 0xff) {
            return {};
        }
        const std::uint8_t marker = bytes[offset + 1];
        if (marker == 0xff) {
            ++offset; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            offset += 2; // markers without a segment
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, offset + 2, 2);
        // The length counts its own two bytes, so less than 2 cannot be a real segment.
        if (length < 2 || marker == 0xda || marker == 0xd9) {
            return {};
        }
        // Three codes in this range are no frames: c4 holds Huffman tables, c8 is reserved and cc
        // sets up arithmetic coding.
        const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Height is at offset + 5 and width at offset + 7, two bytes each, so the last byte
            // read is offset + 8.
            if (offset + 9 > bytes.size()) {
                return {};
            }
            return SizeOf(BigEndian(bytes, offset + 7, 2), BigEndian(bytes, offset + 5, 2));
        }
        // Adds the marker's two bytes to the length: a segment at offset 2 with length 16 leads to
        // offset 20.
        offset += 2 + length;
    }
    return {};
}

Size HeaderSize(ImageFormat format, std::span<const std::uint8_t> bytes)
{
    switch (format) {
    case ImageFormat::Jpeg:
        return JpegSize(bytes);
    case ImageFormat::Png:
        // The header chunk comes first: its length and type, then width and height.
        if (bytes.size() < 24 || BigEndian(bytes, 12, 4) != 0x49484452) { // "IHDR"
            return {};
        }
        return SizeOf(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
    case ImageFormat::Gif:
        if (bytes.size() < 10) {
            return {};
        }
        return SizeOf(LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2));
    case ImageFormat::Bmp:
        if (bytes.size() < 26) {
            return {};
        }
        // OS/2's 12-byte header has 16-bit sizes; the others 32-bit ones, a
        // negative height for rows stored top down.
        if (LittleEndian(bytes, 14, 4) == 12) {
            return SizeOf(LittleEndian(bytes, 18, 2), LittleEndian(bytes, 20, 2));
        }
        const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
        // Negating as unsigned is defined even for the lowest 32-bit value, which becomes 2^31
        // rows and is turned down by SizeOf; -480 becomes 480.
        const std::uint32_t rows = height < 0 ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
        return SizeOf(LittleEndian(bytes, 18, 4), rows);
    }
    return {};
}

} // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes)
{
    const std::optional<ImageFormat> format = FormatOf(bytes);
    if (!format) {
        return std::nullopt;
    }
    return ImageHeader{*format, HeaderSize(*format, bytes)};
}
