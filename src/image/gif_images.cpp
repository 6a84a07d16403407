#include "image/gif_images.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImageDescriptor = 0x2c;
constexpr std::uint8_t kTrailer = 0x3b;
constexpr std::uint8_t kColourTableFollows = 0x80;

// The bytes of a colour table the flags announce.
std::size_t ColourTableBytes(std::uint8_t flags)
{
    return (flags & kColourTableFollows) ? 3u << ((flags & 7) + 1) : 0;
}

// Past a chain of data sub-blocks (a length byte, then that many bytes, up to
// an empty one); 0 when the chain runs past the end.
std::size_t SkipSubBlocks(std::span<const std::uint8_t> gif, std::size_t offset)
{
    while (offset < gif.size()) {
        const std::size_t length = gif[offset];
        if (length == 0) {
            return offset + 1;
        }
        offset += 1 + length;
    }
    return 0;
}

} // namespace

int CountGifImages(std::span<const std::uint8_t> gif)
{
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kScreenDescriptor = 7;
    if (gif.size() < kHeader + kScreenDescriptor || gif[0] != 'G' || gif[1] != 'I' || gif[2] != 'F') {
        return 0;
    }
    std::size_t offset = kHeader + kScreenDescriptor + ColourTableBytes(gif[10]);
    int images = 0;
    // Every block moves the offset forward, so the walk ends.
    while (offset < gif.size()) {
        const std::uint8_t introducer = gif[offset];
        if (introducer == kTrailer) {
            break;
        }
        if (introducer == kExtension) {
            if (offset + 2 > gif.size()) {
                break;
            }
            offset = SkipSubBlocks(gif, offset + 2);
        } else if (introducer == kImageDescriptor) {
            constexpr std::size_t kDescriptor = 10; // the introducer, position, size and flags
            if (offset + kDescriptor > gif.size()) {
                break;
            }
            ++images;
            // Then the LZW code size byte, then the data.
            offset = SkipSubBlocks(gif, offset + kDescriptor + ColourTableBytes(gif[offset + 9]) + 1);
        } else {
            break;
        }
        if (offset == 0) {
            break;
        }
    }
    return images;
}
