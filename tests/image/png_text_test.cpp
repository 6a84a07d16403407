/*
 * Checks text chunks in PNG files from writing to reading. EncodePng puts the texts in,
 * ReadPngTexts takes them out again, and ForEachPngChunk shows where they stand in the file.
 */
#include "image/image_decode.h"
#include "image/png_chunks.h"
#include "image/png_encode.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(PngText, ChunksCarryThePngCrc)
{
    // The CRC every PNG's end chunk carries, as the format's specification prints it.
    const std::string iend = "IEND";
    // A chunk's CRC covers its type and data but not its length; IEND has no data, so the type is
    // the whole input.
    EXPECT_EQ(PngCrc({reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()}), 0xAE426082u);
}

TEST(PngText, TextsWrittenBeforeTheImageDataReadBackAndLeaveThePictureAsItWas)
{
    const RgbaImage picture = PatternImage({9, 7});
    const std::vector<PngText> texts = {{"Thumb::URI", "file:///a%20b.png"}, {"Thumb::MTime", "1700000000"}};
    const std::vector<std::uint8_t> png = EncodePng(picture, texts);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(ReadPngTexts(png), texts);

    std::vector<std::string> order;
    ASSERT_TRUE(ForEachPngChunk(png, [&order](std::string_view type, std::span<const std::uint8_t>) {
        order.emplace_back(type);
        return true;
    }));
    // IHDR, two texts, at least one IDAT and IEND.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "IHDR");
    EXPECT_EQ(order[1], "tEXt");
    EXPECT_EQ(order[2], "tEXt");
    EXPECT_EQ(order.back(), "IEND");

    const DecodeResult decoded = DecodeImage(png, {});
    ASSERT_TRUE(decoded.decoded);
    EXPECT_EQ(decoded.decoded->image.pixels, picture.pixels);
}

TEST(PngText, AKeywordThePngFormatRefusesWritesNothing)
{
    const RgbaImage picture = PatternImage({2, 2});
    // Empty, one over the 79 characters allowed, a leading space, and two spaces in a row.
    for (const std::string& keyword : {std::string(), std::string(80, 'k'), std::string(" lead"), std::string("a  b")}) {
        EXPECT_TRUE(EncodePng(picture, {{keyword, "text"}}).empty()) << keyword;
    }
}

TEST(PngText, ACutOrAlteredFileHasNoTexts)
{
    std::vector<std::uint8_t> png = EncodePng(PatternImage({4, 4}), {{"Thumb::MTime", "1"}});
    EXPECT_FALSE(ReadPngTexts(std::span(png).first(40)));
    // One byte of the text changed no longer matches its CRC.
    png[8 + 25 + 8 + 3] ^= 0x01;
    // The changed byte, at 44, follows signature, IHDR and the chunk's length and type: it is the
    // "m" of "Thumb".
    EXPECT_FALSE(ReadPngTexts(png));
    EXPECT_FALSE(ReadPngTexts(std::vector<std::uint8_t>{'G', 'I', 'F'}));
}

} // namespace
