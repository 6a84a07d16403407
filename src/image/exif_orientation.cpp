/*
 * Finds the orientation in a JPEG's Exif data and rearranges pixels to match it.
 * ReadExifOrientation walks the marker segments to the Exif one, whose payload OrientationInTiff
 * reads through a TiffReader set to the block's byte order; what does not fit falls back to
 * AsStored. Orient then builds the shown picture by working out, for each output pixel, which
 * stored pixel belongs there.
 */
#include "image/exif_orientation.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// A TIFF block's numbers in its own byte order; a read past the end is refused.
class TiffReader {
public:
    TiffReader(std::span<const std::uint8_t> bytes, bool bigEndian)
        : m_bytes(bytes)
        , m_bigEndian(bigEndian)
    {
    }

    bool Has(std::size_t offset, std::size_t count) const
    {
        // Compares the count with what is left after the offset, because offset + count could wrap
        // around.
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

    // Indexes without a check of its own, so the caller must have tested the range first. The
    // bytes 01 02 read as 0x0102 big-endian and 0x0201 little-endian; the result has room for four
    // bytes.
    std::uint32_t Read(std::size_t offset, int count) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const int index = m_bigEndian ? i : count - 1 - i;
            value = value << 8 | m_bytes[offset + static_cast<std::size_t>(index)];
        }
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_bigEndian;
};

Orientation OrientationInTiff(std::span<const std::uint8_t> tiff)
{
    // The reads at offsets 0 to 7 below rely on this test instead of Has.
    if (tiff.size() < 8) {
        return Orientation::AsStored;
    }
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M') {
        bigEndian = true;
    } else if (tiff[0] != 'I' || tiff[1] != 'I') {
        return Orientation::AsStored;
    }
    const TiffReader reader(tiff, bigEndian);
    if (reader.Read(2, 2) != 42) {
        return Orientation::AsStored;
    }
    // The tag lives in the first directory; its entries are 12 bytes each.
    const std::size_t directory = reader.Read(4, 4);
    if (!reader.Has(directory, 2)) {
        return Orientation::AsStored;
    }
    const std::size_t count = reader.Read(directory, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + i * 12;
        // The count comes from the file and may promise more entries than there are bytes, so the
        // first entry that does not fit ends the search.
        if (!reader.Has(entry, 12)) {
            break;
        }
        if (reader.Read(entry, 2) != kOrientationTag) {
            continue;
        }
        if (reader.Read(entry + 2, 2) != kShortType || reader.Read(entry + 4, 4) != 1) {
            return Orientation::AsStored;
        }
        // A short fills the first two bytes of the four-byte value field in either byte order.
        // Reading all four would turn a big-endian 00 06 00 00 into 0x00060000 instead of 6.
        const std::uint32_t value = reader.Read(entry + 8, 2);
        return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::AsStored;
    }
    return Orientation::AsStored;
}

bool IsExifSegment(std::span<const std::uint8_t> data)
{
    static constexpr std::array<std::uint8_t, 6> kExif = {'E', 'x', 'i', 'f', 0, 0};
    return data.size() >= kExif.size() && std::equal(kExif.begin(), kExif.end(), data.begin());
}

} // namespace

Orientation ReadExifOrientation(std::span<const std::uint8_t> jpeg)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xff || jpeg[1] != 0xd8) {
        return Orientation::AsStored;
    }
    // The segments before the first scan; each step moves forward, so the walk ends.
    std::size_t offset = 2;
    while (offset + 4 <= jpeg.size()) {
        if (jpeg[offset] != 0xff) {
            return Orientation::AsStored;
        }
        const std::uint8_t marker = jpeg[offset + 1];
        // Extra 0xff bytes may pad the space before a marker, so step by one and look again.
        if (marker == 0xff) {
            ++offset;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) {
            return Orientation::AsStored;
        }
        // These markers stand alone with no length after them; reading one would take the next
        // marker's bytes for a length.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            offset += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: 16 means 14 bytes of data from
        // offset + 4, with the next marker at offset + 18.
        const std::size_t length = static_cast<std::size_t>(jpeg[offset + 2]) << 8 | jpeg[offset + 3];
        // A length below 2 would make length - 2 wrap around below.
        if (length < 2 || length > jpeg.size() - offset - 2) {
            return Orientation::AsStored;
        }
        const std::span<const std::uint8_t> data = jpeg.subspan(offset + 4, length - 2);
        if (marker == 0xe1 && IsExifSegment(data)) {
            // The first Exif segment decides, whatever it yields. Its six-byte prefix is cut off
            // because TIFF offsets count from the byte order mark.
            return OrientationInTiff(data.subspan(6));
        }
        offset += 2 + length;
    }
    return Orientation::AsStored;
}

bool SwapsSides(Orientation orientation)
{
    return orientation == Orientation::Transposed || orientation == Orientation::TurnedClockwise ||
           orientation == Orientation::Transversed || orientation == Orientation::TurnedCounterclockwise;
}

RgbaImage Orient(const RgbaImage& image, Orientation orientation)
{
    if (orientation == Orientation::AsStored || !image.IsWhole()) {
        return image;
    }
    const int width = image.size.width;
    const int height = image.size.height;
    const Size shown = SwapsSides(orientation) ? Size{height, width} : image.size;
    RgbaImage result{shown, std::vector<std::uint8_t>(image.pixels.size())};
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // Where the shown pixel (x, y) is stored.
            int sx = x;
            int sy = y;
            switch (orientation) {
            case Orientation::AsStored:
                break;
            case Orientation::MirroredLeftRight:
                sx = width - 1 - x;
                break;
            case Orientation::Turned180:
                sx = width - 1 - x;
                sy = height - 1 - y;
                break;
            case Orientation::MirroredTopBottom:
                sy = height - 1 - y;
                break;
            case Orientation::Transposed:
                sx = y;
                sy = x;
                break;
            case Orientation::TurnedClockwise:
                // A stored 3 × 2 picture is shown as 2 × 3: shown (0, 0) comes from stored (0, 1),
                // the bottom left, and shown (1, 0) from stored (0, 0).
                sx = y;
                sy = height - 1 - x;
                break;
            case Orientation::Transversed:
                sx = width - 1 - y;
                sy = height - 1 - x;
                break;
            case Orientation::TurnedCounterclockwise:
                sx = width - 1 - y;
                sy = x;
                break;
            }
            // The source row is as long as the stored width and the target row as the shown width;
            // the two differ when the sides are swapped.
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(x)) * 4;
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        result.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return result;
}
