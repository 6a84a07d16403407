/*
 * Checks the GIF encoder by decoding what it writes, and the image counter by feeding it whole,
 * joined, cut and damaged files. Pictures of few colours must come back exactly, while one of many
 * colours only has to stay close on average. Alpha is compared separately from colour, because a
 * GIF pixel is either opaque or transparent.
 */
#include "image/gif_encode.h"
#include "image/gif_images.h"
#include "image/image_decode.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A function that returns a value can't use ASSERT, so a failure is recorded and an empty picture
// returned. Callers must assert the size before they index the pixels, which stops them there.
RgbaImage DecodedGif(const std::vector<std::uint8_t>& gif)
{
    const DecodeResult result = DecodeImage(gif, {});
    if (!result.decoded || result.decoded->header.format != ImageFormat::Gif) {
        ADD_FAILURE() << "no GIF came out";
        return {};
    }
    return result.decoded->image;
}

// A picture of few colours: stripes of four, with the corner pixels transparent.
RgbaImage Stripes(Size size, bool transparentCorners)
{
    static constexpr std::uint8_t kColours[4][3] = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {200, 200, 30}};
    RgbaImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4)};
    auto pixel = image.pixels.begin();
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Stripes are three pixels wide and move on one colour with each row: at x = 4, y = 1
            // the index is 1 + 1 = 2, the third colour.
            const std::uint8_t* colour = kColours[(x / 3 + y) % 4];
            const bool corner = (x == 0 || x == size.width - 1) && (y == 0 || y == size.height - 1);
            pixel = std::copy(colour, colour + 3, pixel);
            *pixel++ = transparentCorners && corner ? 0 : 255;
        }
    }
    return image;
}

TEST(GifEncode, APictureOfFewColoursComesBackExactly)
{
    struct Case {
        Size size;
        bool transparentCorners;
    };
    // 1 × 1 has a single colour; 300 × 200 has codes enough to fill the LZW table and start it again.
    const Case cases[] = {{{1, 1}, false}, {{7, 5}, true}, {{300, 200}, false}, {{300, 200}, true}};
    for (const Case& c : cases) {
        const RgbaImage picture = Stripes(c.size, c.transparentCorners);
        const std::vector<std::uint8_t> gif = EncodeGif(picture);
        EXPECT_EQ(CountGifImages(gif), 1) << c.size.width;
        const RgbaImage decoded = DecodedGif(gif);
        ASSERT_EQ(decoded.size, c.size);
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            ASSERT_EQ(decoded.pixels[i + 3], picture.pixels[i + 3]) << c.size.width << " pixel " << i / 4;
            // A transparent pixel comes back without its former colour, so only its alpha can be
            // compared.
            if (picture.pixels[i + 3] != 0) {
                ASSERT_TRUE(std::equal(decoded.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                                       decoded.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                       picture.pixels.begin() + static_cast<std::ptrdiff_t>(i)))
                    << c.size.width << " pixel " << i / 4;
            }
        }
    }
}

TEST(GifEncode, APictureOfManyColoursKeepsThemCloseThroughItsPalette)
{
    // Tens of thousands of colours, with noise-like detail for the compressor.
    const RgbaImage picture = PatternImage({256, 256});
    const RgbaImage decoded = DecodedGif(EncodeGif(picture));
    ASSERT_EQ(decoded.size, picture.size);
    long long error = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            error += std::abs(int{decoded.pixels[i + channel]} - int{picture.pixels[i + channel]});
        }
        ASSERT_EQ(decoded.pixels[i + 3], 255);
    }
    // Averaged over the colour channels alone: 256 × 256 pixels give 196608 values. Counting
    // alpha, which is already asserted exact, would make the error look smaller.
    const double meanError = static_cast<double>(error) / static_cast<double>(picture.pixels.size() / 4 * 3);
    EXPECT_LT(meanError, 12.0);
}

TEST(GifEncode, PixelsLessThanHalfOpaqueBecomeTransparent)
{
    RgbaImage picture = Stripes({4, 1}, false);
    // 127 and 128 sit on either side of the threshold, so a shift by one in either direction fails
    // the test.
    const std::uint8_t alphas[] = {0, 127, 128, 255};
    for (std::size_t i = 0; i < 4; ++i) {
        picture.pixels[i * 4 + 3] = alphas[i];
    }
    const RgbaImage decoded = DecodedGif(EncodeGif(picture));
    ASSERT_EQ(decoded.size, (Size{4, 1}));
    EXPECT_EQ(decoded.pixels[3], 0);
    EXPECT_EQ(decoded.pixels[7], 0);
    EXPECT_EQ(decoded.pixels[11], 255);
    EXPECT_EQ(decoded.pixels[15], 255);
}

TEST(GifEncode, AnEmptyOrOversizedPictureGivesNoBytes)
{
    EXPECT_TRUE(EncodeGif({}).empty());
    // GIF stores each side in 16 bits, at most 65535. The buffer matches the stated size, so only
    // the width gives a reason to refuse.
    EXPECT_TRUE(EncodeGif(RgbaImage{{70000, 1}, std::vector<std::uint8_t>(70000 * 4, 255)}).empty());
}

TEST(GifImages, CountsTheImagesUpToTheTrailerOrWhereTheBlocksStop)
{
    const std::vector<std::uint8_t> frame = EncodeGif(Stripes({20, 10}, true));
    std::vector<std::uint8_t> cut = AnimatedGif({frame, frame, frame});
    cut.resize(cut.size() - 10); // inside the third image's data
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int images;
    };
    // The cut animation still counts three, since an image counts once its block has begun, even
    // if its data stops short. Thirteen bytes are the signature and the screen descriptor. In the
    // damaged file 0x99 begins no known block, so the walk must stop there and not count the image
    // separator 0x2c behind it.
    const Case cases[] = {
        {"one image", frame, 1},
        {"an animation", AnimatedGif({frame, frame, frame}), 3},
        {"an animation cut off", cut, 3},
        {"a screen alone", std::vector<std::uint8_t>(frame.begin(), frame.begin() + 13), 0},
        {"a damaged block", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x99, 0x2c}, 0},
        {"no GIF", {'P', 'N', 'G'}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountGifImages(c.bytes), c.images) << c.what;
    }
}

} // namespace
