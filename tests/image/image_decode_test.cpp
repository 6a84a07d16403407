/*
 * Checks decoding and scaling on pictures held in memory. Most decode tests encode a generated
 * picture, or forge a header with a huge size, and hand the bytes to DecodeImage, whose result
 * carries either a decoded picture or the reason for its failure. Limits and a least wanted size
 * go in with the bytes, so refusal and reduced decoding can be tried right at their edges. The
 * budget test calls the allocation functions directly, and the last two tests use FitWithin and
 * ScaleTo with no codec involved.
 */
#include "image/decode_budget.h"
#include "image/image_decode.h"
#include "image/image_scale.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ImageDecode, ReadsWhatThePipelineWroteAtItsSize)
{
    const RgbaImage picture = PatternImage({40, 30});
    const DecodeResult png = DecodeImage(EncodePng(picture), {});
    ASSERT_TRUE(png.decoded);
    EXPECT_EQ(png.decoded->header.format, ImageFormat::Png);
    EXPECT_EQ(png.decoded->header.size, (Size{40, 30}));
    // PNG is lossless, so the pixels must match exactly; for the JPEG below only format, size and
    // scale can be compared.
    EXPECT_EQ(png.decoded->image.pixels, picture.pixels);

    const DecodeResult jpeg = DecodeImage(EncodeJpeg(picture), {});
    ASSERT_TRUE(jpeg.decoded);
    EXPECT_EQ(jpeg.decoded->header.format, ImageFormat::Jpeg);
    EXPECT_EQ(jpeg.decoded->image.size, (Size{40, 30}));
    EXPECT_EQ(jpeg.decoded->scaleDenominator, 1);
}

TEST(ImageDecode, ScalesAJpegOrPngWhileDecodingAsFarAsTheFittedSizeAllows)
{
    const RgbaImage picture = PatternImage({1024, 768});
    struct Case {
        std::optional<Size> atLeast;
        int jpegDenominator;
        int pngDenominator;
    };
    // 1024 × 768 fits 128 × 128 as 128 × 96: 1/8 covers that exactly; 200 × 200
    // (200 × 150) needs the JPEG's 1/4 and takes the PNG's whole 1/5.
    const Case cases[] = {{std::nullopt, 1, 1}, {Size{128, 128}, 8, 8}, {Size{200, 200}, 4, 5}, {Size{600, 600}, 1, 1}};
    const std::pair<ImageFormat, std::vector<std::uint8_t>> files[] = {{ImageFormat::Jpeg, EncodeJpeg(picture)},
                                                                        {ImageFormat::Png, EncodePng(picture)}};
    for (const auto& [format, bytes] : files) {
        for (const Case& c : cases) {
            // The size asked for is a lower bound: 600 × 600 means 600 × 450, and half of 1024 is
            // 512, too narrow, so the picture is decoded whole.
            const DecodeResult result = DecodeImage(bytes, {}, c.atLeast);
            ASSERT_TRUE(result.decoded);
#ifdef _WIN32
            // Windows decodes with stb alone, which has no scaled decoding.
            const int expected = 1;
#else
            const int expected = format == ImageFormat::Jpeg ? c.jpegDenominator : c.pngDenominator;
#endif
            // Only a label for failure messages; the case without a wanted size prints as 0.
            const int width = c.atLeast ? c.atLeast->width : 0;
            EXPECT_EQ(result.decoded->scaleDenominator, expected) << width;
            // A side that does not divide evenly is rounded up: at 1/5, 1024 gives 1028 / 5 = 205
            // and 768 gives 772 / 5 = 154.
            EXPECT_EQ(result.decoded->image.size,
                      (Size{(1024 + expected - 1) / expected, (768 + expected - 1) / expected}))
                << width;
            // The header keeps the stored size even when the pixels were decoded smaller.
            EXPECT_EQ(result.decoded->header.size, (Size{1024, 768}));
        }
    }
}

TEST(ImageDecode, APngScaledWhileDecodingAveragesEachBlockWeightedByAlpha)
{
    // 2 × 2 blocks of one opaque white, one opaque black and two transparent
    // red pixels: the red lends no colour, the alpha is the block's mean.
    RgbaImage blocks{{256, 256}, {}};
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int corner = (y % 2) * 2 + x % 2;
            const std::uint8_t value = corner == 0 ? 255 : 0;
            const std::uint8_t red = corner >= 2 ? 255 : value;
            blocks.pixels.insert(blocks.pixels.end(), {red, value, value, static_cast<std::uint8_t>(corner < 2 ? 255 : 0)});
        }
    }
    const DecodeResult result = DecodeImage(EncodePng(blocks), {}, Size{128, 128});
    ASSERT_TRUE(result.decoded);
#ifndef _WIN32
    // Alpha is (255 + 255 + 0 + 0) / 4 = 127.5, rounded to 128. Weighted by alpha, red is the mean
    // of 255 and 0, also 128; an unweighted mean would let the transparent pixels in and give 191.
    ASSERT_EQ(result.decoded->scaleDenominator, 2);
    const std::vector<std::uint8_t>& pixels = result.decoded->image.pixels;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        EXPECT_EQ(pixels[i], 128) << i;
        EXPECT_EQ(pixels[i + 1], 128) << i;
        EXPECT_EQ(pixels[i + 3], 128) << i;
    }
#endif
}

TEST(ImageDecode, RefusesABombFromItsHeaderBeforeDecoding)
{
    // Decoded, either would ask for 14 GB (PNG) or 17 GB (GIF) of pixels.
    const std::vector<std::uint8_t> bombs[] = {PngClaiming({60000, 60000}), GifClaiming({65535, 65535})};
    for (const std::vector<std::uint8_t>& bomb : bombs) {
        const std::optional<ImageHeader> header = ReadImageHeader(bomb);
        ASSERT_TRUE(header);
        // Widened before multiplying, because 60000 × 60000 is 3.6 billion and overflows a 32-bit
        // int.
        EXPECT_GT(static_cast<std::uint64_t>(header->size.width) * header->size.height, DecodeLimits{}.maxPixels);
        const DecodeResult result = DecodeImage(bomb, {});
        EXPECT_FALSE(result.decoded);
        EXPECT_EQ(result.failure, DecodeFailure::TooLarge);
    }
    // The same header under the limit is no bomb: it fails as the damaged data it is.
    const DecodeResult small = DecodeImage(PngClaiming({60, 60}), {});
    EXPECT_FALSE(small.decoded);
    EXPECT_EQ(small.failure, DecodeFailure::Damaged);
}

TEST(ImageDecode, TheLimitsDecideWhatIsTooLarge)
{
    const std::vector<std::uint8_t> png = EncodePng(PatternImage({64, 64}));
    // Both limits are inclusive: 4096 pixels and the exact file size still decode, and one less of
    // either is refused.
    EXPECT_TRUE(DecodeImage(png, {64 * 64, png.size()}).decoded);
    EXPECT_EQ(DecodeImage(png, {64 * 64 - 1, png.size()}).failure, DecodeFailure::TooLarge);
    EXPECT_EQ(DecodeImage(png, {64 * 64, png.size() - 1}).failure, DecodeFailure::TooLarge);
}

TEST(ImageDecode, DamagedOrForeignBytesGiveTheirReason)
{
    const std::vector<std::uint8_t> png = EncodePng(PatternImage({64, 64}));
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(PatternImage({64, 64}));
    const std::vector<std::uint8_t> halfPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::vector<std::uint8_t> halfJpeg(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
    // Twelve bytes hold the 8-byte PNG signature and the length of the first chunk. That is enough
    // to be known as a PNG but not to give a size, hence Damaged and not NotAPicture.
    const std::vector<std::uint8_t> headerOnly(png.begin(), png.begin() + 12);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::pair<std::vector<std::uint8_t>, DecodeFailure> cases[] = {
        {halfPng, DecodeFailure::Damaged},
        {halfJpeg, DecodeFailure::Damaged},
        {headerOnly, DecodeFailure::Damaged},
        {text, DecodeFailure::NotAPicture},
        {{}, DecodeFailure::NotAPicture},
    };
    for (const auto& [bytes, failure] : cases) {
        const DecodeResult result = DecodeImage(bytes, {});
        EXPECT_FALSE(result.decoded) << bytes.size();
        EXPECT_EQ(result.failure, failure) << bytes.size();
    }
}

TEST(ImageDecode, TheBudgetRefusesWhatWouldPassItAndGivesBackWhatIsFreed)
{
    // The allocation calls take no budget argument, so this object must be in place before the
    // first of them.
    const DecodeBudget budget(1000);
    void* first = BudgetAllocate(600);
    ASSERT_NE(first, nullptr);
    // 600 + 500 would pass 1000. The refusal leaves the first block valid and its 600 still
    // counted.
    EXPECT_EQ(BudgetAllocate(500), nullptr);
    EXPECT_TRUE(budget.WasExceeded());
    // Growing to exactly the limit works because the new size replaces the old 600 in the count
    // instead of adding to it.
    first = BudgetReallocate(first, 1000);
    ASSERT_NE(first, nullptr);
    BudgetFree(first);
    // Succeeds only if the free above gave back the whole 1000.
    void* second = BudgetAllocate(1000);
    EXPECT_NE(second, nullptr);
    BudgetFree(second);
}

TEST(ImageScale, FitsThePictureKeepingItsProportionsAndNeverGrowsIt)
{
    // Picture, box and expected size. For 10000 × 10 the scale is 0.0128, which would leave a
    // height of 0.128, so a side is kept at 1 or more; 100 × 50 is already inside and stays as it
    // is.
    const std::tuple<Size, Size, Size> cases[] = {
        {{4000, 3000}, {128, 128}, {128, 96}},
        {{3000, 4000}, {128, 128}, {96, 128}},
        {{100, 50}, {128, 128}, {100, 50}},
        {{10000, 10}, {128, 128}, {128, 1}},
        {{1000, 1000}, {256, 256}, {256, 256}},
    };
    for (const auto& [picture, box, fitted] : cases) {
        EXPECT_EQ(FitWithin(picture, box), fitted) << picture.width << "x" << picture.height;
    }
}

TEST(ImageScale, AnAreaFilterAveragesEachBlockOfPixels)
{
    // Black and white columns in turn, halved, average to one grey.
    RgbaImage stripes{{64, 64}, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t value = (x % 2 == 0) ? 255 : 0;
            stripes.pixels.insert(stripes.pixels.end(), {value, value, value, 255});
        }
    }
    // Halving exactly puts one white and one black column under each result pixel, so one expected
    // value serves the whole picture.
    const RgbaImage scaled = ScaleTo(stripes, {32, 32});
    ASSERT_EQ(scaled.size, (Size{32, 32}));
    for (std::size_t i = 0; i < scaled.pixels.size(); i += 4) {
        // Half white in linear light is sRGB 188; a filter in gamma space would give 128.
        EXPECT_NEAR(scaled.pixels[i], 188, 2) << i;
        EXPECT_EQ(scaled.pixels[i + 3], 255) << i;
    }
}

} // namespace
