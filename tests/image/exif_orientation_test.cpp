/*
 * Checks how an Exif orientation is read from a JPEG and applied to pixels. Small pictures with
 * numbered pixels are turned all eight ways and compared as lists of reds. A JPEG encoded here is
 * then tagged with each value in both byte orders, and at last has single tag fields overwritten
 * or its end cut off, to show when the reader falls back to the stored orientation.
 */
#include "image/exif_orientation.h"
#include "image/jpeg_encode.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

namespace {

// Each pixel's red is its stored index, so where it lands shows the turn.
RgbaImage Numbered(Size size)
{
    RgbaImage image{size, {}};
    // The cast wraps past 255, so a picture needs at most 256 pixels for each red to be unique;
    // the largest here has 64.
    for (int i = 0; i < size.width * size.height; ++i) {
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(i), 0, 0, 255});
    }
    return image;
}

std::vector<int> Reds(const RgbaImage& image)
{
    std::vector<int> reds;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        reds.push_back(image.pixels[i]);
    }
    return reds;
}

TEST(ExifOrientation, TurnsAndMirrorsThePixelsAsTheTagSays)
{
    // Stored 3 × 2:  0 1 2
    //                3 4 5
    struct Case {
        Orientation orientation;
        Size shown;
        std::vector<int> reds;
    };
    // Reds run row by row through the shown picture. Turned clockwise, the rows are 3 0, 4 1 and 5
    // 2: the stored left column, read upwards, becomes the top row.
    const Case cases[] = {
        {Orientation::AsStored, {3, 2}, {0, 1, 2, 3, 4, 5}},
        {Orientation::MirroredLeftRight, {3, 2}, {2, 1, 0, 5, 4, 3}},
        {Orientation::Turned180, {3, 2}, {5, 4, 3, 2, 1, 0}},
        {Orientation::MirroredTopBottom, {3, 2}, {3, 4, 5, 0, 1, 2}},
        {Orientation::Transposed, {2, 3}, {0, 3, 1, 4, 2, 5}},
        {Orientation::TurnedClockwise, {2, 3}, {3, 0, 4, 1, 5, 2}},
        {Orientation::Transversed, {2, 3}, {5, 2, 4, 1, 3, 0}},
        {Orientation::TurnedCounterclockwise, {2, 3}, {2, 5, 1, 4, 0, 3}},
    };
    for (const Case& c : cases) {
        const RgbaImage shown = Orient(Numbered({3, 2}), c.orientation);
        EXPECT_EQ(shown.size, c.shown) << static_cast<int>(c.orientation);
        EXPECT_EQ(Reds(shown), c.reds) << static_cast<int>(c.orientation);
        EXPECT_EQ(SwapsSides(c.orientation), c.shown.width == 2) << static_cast<int>(c.orientation);
    }
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder)
{
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(Numbered({8, 8}));
    for (const bool bigEndian : {false, true}) {
        for (int value = 1; value <= 8; ++value) {
            EXPECT_EQ(ReadExifOrientation(WithExifOrientation(jpeg, value, bigEndian)), static_cast<Orientation>(value))
                << value << bigEndian;
        }
    }
    EXPECT_EQ(ReadExifOrientation(jpeg), Orientation::AsStored);
}

TEST(ExifOrientation, ASegmentThatDoesNotHoldTogetherReadsAsStored)
{
    const std::vector<std::uint8_t> tagged = WithExifOrientation(EncodeJpeg(Numbered({8, 8})), 6, false);
    // Offsets into the tagged file: the segment's length at 4, the TIFF block
    // at 12, its first directory's offset at 16 and entry count at 20, the
    // orientation entry at 34 with its value at 42.
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // The tag is little-endian, but a JPEG segment's length is big-endian: 0x0001 is less than the
    // two bytes the length field itself takes. The value 9 is just past the last orientation, 8.
    // Starting from 6 rather than 1 keeps a fallback distinct from a successful read.
    const Case cases[] = {
        {"a segment longer than the file", 4, {0xff, 0xff}},
        {"a segment shorter than its header", 4, {0x00, 0x01}},
        {"no byte order", 12, {'X', 'X'}},
        {"a directory past the segment", 16, {0xff, 0xff, 0xff, 0x7f}},
        {"more entries than there are", 20, {0xff, 0xff}},
        {"a value out of range", 42, {9, 0}},
        {"a value of another type", 36, {4, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = tagged;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        const Orientation read = ReadExifOrientation(bytes);
        // Many entries that are not there still let the walk find the one that is.
        if (c.at == 20) {
            EXPECT_EQ(read, Orientation::TurnedClockwise) << c.what;
        } else {
            EXPECT_EQ(read, Orientation::AsStored) << c.what;
        }
    }
    // Cut anywhere, the bytes read without harm.
    for (std::size_t size = 0; size < 60; ++size) {
        // The value ends at byte 44, so the cuts fall before, inside and after the entry.
        const Orientation read = ReadExifOrientation(std::span(tagged).first(size));
        EXPECT_TRUE(read == Orientation::AsStored || read == Orientation::TurnedClockwise) << size;
    }
}

} // namespace
