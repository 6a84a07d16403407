/*
 * Runs whole pictures through FitPicture and checks whether they come back converted, unchanged or
 * refused with a reason. MarkedPhoto paints a red corner into a grey picture; after fitting,
 * Decoded reads the result back, and PixelAt and IsRed tell where the corner went. That shows
 * turns and mirroring without comparing lossy pixels one by one. Most tests pass bytes in memory;
 * the two that need a path write their file into a TempDir. The last test compares results from
 * several threads with ones made beforehand on a single thread.
 */
#include "image/exif_orientation.h"
#include "image/gif_encode.h"
#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "image/picture_fit.h"
#include "image/png_encode.h"
#include "temp_dir.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <string>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Upright, 240 wide and 320 high. A landscape picture may use it turned, so many expected sizes
// below are 320 × 240.
constexpr Size kPhoneBox{240, 320};
constexpr Rgba kGrey{128, 128, 128, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// A smooth picture, as a camera's, with a red block in the stored top-left
// quarter of each side.
RgbaImage MarkedPhoto(Size size)
{
    RgbaImage image{size, {}};
    // Four bytes a pixel, which for 4000 × 3000 is 48 million; reserving once avoids repeated
    // regrowth.
    image.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // The mark scales with the picture: in 4000 × 3000 it covers x below 1000 and y below
            // 750, and after fitting to 320 × 240 x below 80 and y below 60.
            const bool marked = x < size.width / 4 && y < size.height / 4;
            // Green climbs from 96 at the top to 159 at the bottom, so the rest of the picture is
            // not one flat colour yet stays far from what IsRed accepts.
            const Rgba colour = marked ? kRed : Rgba{kGrey[0], static_cast<std::uint8_t>(96 + 64 * y / size.height), kGrey[2], 255};
            image.pixels.insert(image.pixels.end(), colour.begin(), colour.end());
        }
    }
    return image;
}

RgbaImage Decoded(const std::vector<std::uint8_t>& bytes, ImageFormat expected)
{
    const DecodeResult result = DecodeImage(bytes, {});
    if (!result.decoded || result.decoded->header.format != expected) {
        // The ASSERT macros need a function returning void, so the failure is recorded here and an
        // empty picture returned. Callers that read pixels afterwards should assert the size
        // first.
        ADD_FAILURE() << "the fitted bytes are no picture of the format asked for";
        return {};
    }
    return result.decoded->image;
}

Rgba PixelAt(const RgbaImage& image, int x, int y)
{
    // Rows are stored top to bottom without padding: in a picture 320 wide, pixel (20, 20) starts
    // at (20 × 320 + 20) × 4 = 25680. Nothing checks the range, so x and y must lie inside the
    // picture.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.width) + static_cast<std::size_t>(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

bool IsRed(const Rgba& pixel)
{
    // Wide margins, since JPEG compression and a GIF palette can shift pure red a little; the
    // grey's red value of 128 still fails.
    return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60;
}

bool FitsBoxEitherWay(Size size, Size box)
{
    // Both sides must fit in the same position of the box. 300 × 300 fails: it is too wide for 240
    // × 320 and too high for 320 × 240.
    return (size.width <= box.width && size.height <= box.height) ||
           (size.width <= box.height && size.height <= box.width);
}

TEST(PictureFit, ALargePhotoBecomesAJpegWithinTheBoxAndUnderTheBytesWithoutExif)
{
    // Orientation 1 turns nothing; the tag is added so that the check for "Exif" at the end has
    // something that must have been dropped.
    const std::vector<std::uint8_t> jpeg = WithExifOrientation(EncodeJpeg(MarkedPhoto({4000, 3000})), 1, false);
    const FitResult result = FitPicture(jpeg, ImageFormat::Jpeg, {kPhoneBox, 40'000});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    EXPECT_EQ(result.pictureSize, (Size{4000, 3000}));
    // The box turned keeps more of a landscape photo: 320 × 240 rather than 240 × 180.
    EXPECT_EQ(result.fittedSize, (Size{320, 240}));
    EXPECT_LE(result.bytes.size(), 40'000u);
    const RgbaImage fitted = Decoded(result.bytes, ImageFormat::Jpeg);
    EXPECT_EQ(fitted.size, result.fittedSize);
    EXPECT_TRUE(IsRed(PixelAt(fitted, 20, 20)));
    EXPECT_FALSE(IsRed(PixelAt(fitted, 300, 220)));
    // Built from iterators, so zero bytes in the JPEG do not end the text and the search covers
    // the whole file.
    const std::string text(result.bytes.begin(), result.bytes.end());
    EXPECT_EQ(text.find("Exif"), std::string::npos);
}

TEST(PictureFit, AppliesTheExifOrientationToThePixels)
{
    struct Case {
        int orientation;
        bool bigEndian;
        Size fitted;
        // Where the stored top-left corner shows.
        int x;
        int y;
    };
    // Orientations 5 to 8 swap the sides, so 800 × 600 becomes 240 × 320 and fills the box
    // upright. Orientation 6 is a quarter turn clockwise: the stored top-left corner moves to the
    // top right, at x = 220 of 240 and y = 20.
    const Case cases[] = {
        {1, true, {320, 240}, 20, 20},   {3, false, {320, 240}, 300, 220}, {6, false, {240, 320}, 220, 20},
        {6, true, {240, 320}, 220, 20},  {8, false, {240, 320}, 20, 300},  {8, true, {240, 320}, 20, 300},
        {2, false, {320, 240}, 300, 20}, {5, true, {240, 320}, 20, 20},    {7, false, {240, 320}, 220, 300},
    };
    const std::vector<std::uint8_t> plain = EncodeJpeg(MarkedPhoto({800, 600}));
    for (const Case& c : cases) {
        const FitResult result =
            FitPicture(WithExifOrientation(plain, c.orientation, c.bigEndian), ImageFormat::Jpeg, {kPhoneBox, {}});
        ASSERT_EQ(result.kind, FitResult::Kind::Converted) << c.orientation;
        EXPECT_EQ(result.fittedSize, c.fitted) << c.orientation;
        const RgbaImage fitted = Decoded(result.bytes, ImageFormat::Jpeg);
        ASSERT_EQ(fitted.size, c.fitted) << c.orientation;
        EXPECT_TRUE(IsRed(PixelAt(fitted, c.x, c.y))) << c.orientation << (c.bigEndian ? " MM" : " II");
        // The opposite corner is not red.
        EXPECT_FALSE(IsRed(PixelAt(fitted, c.fitted.width - 1 - c.x, c.fitted.height - 1 - c.y))) << c.orientation;
        // The pixels are already turned, so a tag left in the output would make a viewer turn them
        // a second time.
        EXPECT_EQ(ReadExifOrientation(result.bytes), Orientation::AsStored);
    }
}

TEST(PictureFit, APictureThatFitsComesBackUnchanged)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ImageFormat format;
        Size shown;
    };
    const RgbaImage small = MarkedPhoto({320, 240});
    const std::vector<std::uint8_t> gif = EncodeGif(MarkedPhoto({100, 80}));
    // The sizes expected are those shown, after orientation: 320 × 240 with tag 6 counts as 240 ×
    // 320. An animated GIF passes here because it needs no resizing.
    const Case cases[] = {
        {"a JPEG the turned box holds", EncodeJpeg(small), ImageFormat::Jpeg, {320, 240}},
        {"an orientation tag kept", WithExifOrientation(EncodeJpeg(small), 6, true), ImageFormat::Jpeg, {240, 320}},
        {"a PNG", EncodePng(small), ImageFormat::Png, {320, 240}},
        {"an animated GIF", AnimatedGif({gif, gif}), ImageFormat::Gif, {100, 80}},
        {"a PNG written for a JPEG", EncodePng(small), ImageFormat::Jpeg, {320, 240}},
    };
    for (const Case& c : cases) {
        // The byte limit is the file's own size, so meeting the limit exactly still counts as
        // fitting.
        const FitResult result = FitPicture(c.bytes, c.format, {kPhoneBox, c.bytes.size()});
        EXPECT_EQ(result.kind, FitResult::Kind::Unchanged) << c.what;
        // No copy is returned for an unchanged picture; the caller goes on using the bytes it
        // passed in.
        EXPECT_TRUE(result.bytes.empty()) << c.what;
        EXPECT_EQ(result.pictureSize, c.shown) << c.what;
        EXPECT_EQ(result.fittedSize, c.shown) << c.what;
    }
}

TEST(PictureFit, APngStaysAPngWithItsTransparency)
{
    RgbaImage picture = MarkedPhoto({1000, 500});
    // The bottom-right quarter transparent.
    for (int y = 250; y < 500; ++y) {
        for (int x = 500; x < 1000; ++x) {
            // Only the alpha byte, the fourth of the pixel, is cleared; the colour beneath stays.
            picture.pixels[(static_cast<std::size_t>(y) * 1000 + static_cast<std::size_t>(x)) * 4 + 3] = 0;
        }
    }
    const FitResult result = FitPicture(EncodePng(picture), ImageFormat::Png, {kPhoneBox, {}});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    EXPECT_EQ(result.fittedSize, (Size{320, 160}));
    const RgbaImage fitted = Decoded(result.bytes, ImageFormat::Png);
    ASSERT_EQ(fitted.size, (Size{320, 160}));
    EXPECT_TRUE(IsRed(PixelAt(fitted, 10, 10)));
    // The scale is 0.32, so the transparent quarter starts at x = 160 and y = 80. (300, 150) lies
    // inside it, (100, 150) to its left.
    EXPECT_EQ(PixelAt(fitted, 300, 150)[3], 0);
    EXPECT_EQ(PixelAt(fitted, 100, 150)[3], 255);
}

TEST(PictureFit, AGifStaysAGifAndDecodesAtItsFittedSize)
{
    RgbaImage picture = MarkedPhoto({600, 900});
    // Counts bytes, not pixels: one row of 600 pixels, 4 bytes each.
    for (std::size_t i = 0; i < 600 * 4; i += 4) {
        picture.pixels[i + 3] = 0; // a transparent top row
    }
    const FitResult result = FitPicture(EncodeGif(picture), ImageFormat::Gif, {kPhoneBox, {}});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    // The height decides: 600 × 320 / 900 is 213.3, cut to 213. The turned box would allow just
    // 160 × 240.
    EXPECT_EQ(result.fittedSize, (Size{213, 320}));
    const RgbaImage fitted = Decoded(result.bytes, ImageFormat::Gif);
    ASSERT_EQ(fitted.size, (Size{213, 320}));
    EXPECT_TRUE(IsRed(PixelAt(fitted, 10, 10)));
    EXPECT_FALSE(IsRed(PixelAt(fitted, 200, 300)));
}

TEST(PictureFit, AContentOfAnotherFormatIsWrittenInTheFormatAsked)
{
    // The format argument is the one to write; what the bytes really are is found from their
    // content.
    const FitResult result = FitPicture(EncodePng(MarkedPhoto({800, 600})), ImageFormat::Jpeg, {kPhoneBox, {}});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    EXPECT_EQ(Decoded(result.bytes, ImageFormat::Jpeg).size, (Size{320, 240}));
    const FitResult bmp = FitPicture(EncodeJpeg(MarkedPhoto({800, 600})), ImageFormat::Bmp, {kPhoneBox, {}});
    ASSERT_EQ(bmp.kind, FitResult::Kind::Converted);
    const RgbaImage fitted = Decoded(bmp.bytes, ImageFormat::Bmp);
    ASSERT_EQ(fitted.size, (Size{320, 240}));
    EXPECT_TRUE(IsRed(PixelAt(fitted, 20, 20)));
}

TEST(PictureFit, AnAnimatedGifLargerThanTheBoxIsRefused)
{
    // 400 × 400 passes the box in both positions, so the animation would have to be resized.
    const std::vector<std::uint8_t> frame = EncodeGif(MarkedPhoto({400, 400}));
    const FitResult animated = FitPicture(AnimatedGif({frame, frame, frame}), ImageFormat::Gif, {kPhoneBox, {}});
    EXPECT_EQ(animated.kind, FitResult::Kind::Refused);
    EXPECT_EQ(animated.refusal, FitRefusal::Animated);
    // One frame alone is fitted.
    EXPECT_EQ(FitPicture(frame, ImageFormat::Gif, {kPhoneBox, {}}).kind, FitResult::Kind::Converted);
}

TEST(PictureFit, ADamagedPictureOrABombIsRefusedWithItsReason)
{
    std::vector<std::uint8_t> truncated = EncodeJpeg(MarkedPhoto({800, 600}));
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> brokenPng = EncodePng(MarkedPhoto({800, 600}));
    // Signature and IHDR take the first 33 bytes and stay intact, so the size can still be read
    // and the damage shows up later, in decoding.
    std::fill(brokenPng.begin() + 60, brokenPng.begin() + 200, std::uint8_t{0x55});
    std::vector<std::uint8_t> noSize = EncodeJpeg(MarkedPhoto({800, 600}));
    // Still begins as a JPEG, but ends before the frame header that would give its size.
    noSize.resize(30);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        DecodeLimits limits;
        FitRefusal refusal;
    };
    // Each TooLarge case passes one limit: 400 million pixels against the default, 64 million
    // against 10 million, and a file of more than 1000 bytes although its 160,000 pixels are well
    // within 50 million.
    const Case cases[] = {
        {"a cut-off JPEG", truncated, {}, FitRefusal::Damaged},
        {"a PNG with broken data", brokenPng, {}, FitRefusal::Damaged},
        {"a JPEG without its frame", noSize, {}, FitRefusal::Damaged},
        {"a PNG claiming 400 megapixels", PngClaiming({20000, 20000}), {}, FitRefusal::TooLarge},
        {"a GIF claiming more than the limit", GifClaiming({8000, 8000}), {10'000'000, 1u << 20}, FitRefusal::TooLarge},
        {"a file larger than read", EncodePng(MarkedPhoto({400, 400})), {50'000'000, 1000}, FitRefusal::TooLarge},
        {"no picture", {'h', 'e', 'l', 'l', 'o'}, {}, FitRefusal::NotAPicture},
    };
    for (const Case& c : cases) {
        const FitResult result = FitPicture(c.bytes, ImageFormat::Jpeg, {kPhoneBox, {}}, c.limits);
        EXPECT_EQ(result.kind, FitResult::Kind::Refused) << c.what;
        EXPECT_EQ(result.refusal, c.refusal) << c.what;
    }
}

TEST(PictureFit, TheByteLimitIsMetByQualityThenSizeOrCannotBeReached)
{
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(PatternImage({1200, 900}));
    const std::vector<std::uint8_t> png = EncodePng(PatternImage({1200, 900}));
    struct Case {
        const char* what;
        // A reference, so the cases share the two encoded pictures above, which must outlive them.
        const std::vector<std::uint8_t>& bytes;
        ImageFormat format;
        std::uint64_t maxBytes;
        bool reached;
        // True where lowering the quality is enough and the picture keeps the full 320 × 240.
        bool atBoxSize;
    };
    // PNG has no quality to lower, so its bytes shrink only with its size. 60 bytes are out of
    // reach: signature, IHDR, an empty IDAT and IEND already take 8 + 25 + 12 + 12 = 57, leaving
    // too little for even one pixel's compressed data.
    const Case cases[] = {
        {"a JPEG with room", jpeg, ImageFormat::Jpeg, 1'000'000, true, true},
        {"a JPEG at a lower quality", jpeg, ImageFormat::Jpeg, 25'000, true, true},
        {"a JPEG made smaller", jpeg, ImageFormat::Jpeg, 4'000, true, false},
        {"a JPEG no size brings under", jpeg, ImageFormat::Jpeg, 300, false, false},
        {"a PNG made smaller", png, ImageFormat::Png, 30'000, true, false},
        {"a PNG no size brings under", png, ImageFormat::Png, 60, false, false},
    };
    for (const Case& c : cases) {
        const FitResult result = FitPicture(c.bytes, c.format, {kPhoneBox, c.maxBytes});
        if (!c.reached) {
            EXPECT_EQ(result.kind, FitResult::Kind::Refused) << c.what;
            EXPECT_EQ(result.refusal, FitRefusal::CannotReachBytes) << c.what;
            continue;
        }
        ASSERT_EQ(result.kind, FitResult::Kind::Converted) << c.what;
        EXPECT_LE(result.bytes.size(), c.maxBytes) << c.what;
        // Compares two truth values, so a case marked false fails if the picture did stay at 320 ×
        // 240.
        EXPECT_EQ(result.fittedSize == (Size{320, 240}), c.atBoxSize) << c.what;
        EXPECT_TRUE(FitsBoxEitherWay(result.fittedSize, kPhoneBox)) << c.what;
        EXPECT_EQ(Decoded(result.bytes, c.format).size, result.fittedSize) << c.what;
    }
}

TEST(PictureFit, APictureWithinTheBoxButOverTheBytesKeepsItsSize)
{
    // At its best quality one byte too many: a lower quality brings it under.
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(MarkedPhoto({200, 150}), 100);
    const FitResult result = FitPicture(jpeg, ImageFormat::Jpeg, {kPhoneBox, jpeg.size() - 1});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    EXPECT_EQ(result.fittedSize, (Size{200, 150}));
    EXPECT_LT(result.bytes.size(), jpeg.size());
}

TEST(PictureFit, ReadsTheFileAndRefusesOneThatIsNotThere)
{
    const TempDir dir;
    const std::filesystem::path file = dir.WriteFile("0001.jpg", BytesText(EncodeJpeg(MarkedPhoto({800, 600}))));
    const FitResult result = FitPicture(file, ImageFormat::Jpeg, {kPhoneBox, {}});
    ASSERT_EQ(result.kind, FitResult::Kind::Converted);
    EXPECT_EQ(result.fittedSize, (Size{320, 240}));
    // Same folder, but a name never written, so the failure comes from reading and not from the
    // content.
    const FitResult missing = FitPicture(dir.path() / "0002.jpg", ImageFormat::Jpeg, {kPhoneBox, {}});
    EXPECT_EQ(missing.kind, FitResult::Kind::Refused);
    EXPECT_EQ(missing.refusal, FitRefusal::Unreadable);
}

TEST(PictureFit, ReadsThroughALinkOnlyWhereTold)
{
    const TempDir dir;
    const std::filesystem::path file = dir.WriteFile("0001.jpg", BytesText(EncodeJpeg(MarkedPhoto({800, 600}))));
    const std::filesystem::path link = dir.path() / "link.jpg";
    std::error_code error;
    // The overload with an error code does not throw; where links cannot be made, as for many
    // Windows accounts, the test is skipped instead of failing.
    std::filesystem::create_symlink(file, link, error);
    if (error) {
        GTEST_SKIP() << "this folder takes no symbolic links: " << error.message();
    }
    // The target is the same good JPEG that is fitted below, so Unreadable here comes from the
    // link alone.
    const FitResult refused = FitPicture(link, ImageFormat::Jpeg, {kPhoneBox, {}});
    EXPECT_EQ(refused.kind, FitResult::Kind::Refused);
    EXPECT_EQ(refused.refusal, FitRefusal::Unreadable);
    // The limits are the defaults, spelled out only to reach the last parameter.
    const FitResult followed = FitPicture(link, ImageFormat::Jpeg, {kPhoneBox, {}}, DecodeLimits{}, platform::Links::Follow);
    ASSERT_EQ(followed.kind, FitResult::Kind::Converted);
    EXPECT_EQ(followed.fittedSize, (Size{320, 240}));
}

TEST(PictureFit, FitsOnSeveralThreadsAtOnceAsOnOne)
{
    const std::vector<std::uint8_t> jpeg = WithExifOrientation(EncodeJpeg(MarkedPhoto({1600, 1200})), 6, false);
    const std::vector<std::uint8_t> gif = EncodeGif(MarkedPhoto({500, 500}));
    // Made before any thread starts, as the reference for the results below.
    const FitResult jpegAlone = FitPicture(jpeg, ImageFormat::Jpeg, {kPhoneBox, 20'000});
    const FitResult gifAlone = FitPicture(gif, ImageFormat::Gif, {kPhoneBox, {}});
    // Declared after the pictures on purpose: a future from std::async waits in its destructor, so
    // the tasks have ended before the bytes they refer to go away.
    std::vector<std::future<FitResult>> fits;
    for (int i = 0; i < 8; ++i) {
        // std::launch::async gives each fit its own thread; the default policy could put the work
        // off until get(). The index is captured by value because the loop changes it while tasks
        // run.
        fits.push_back(std::async(std::launch::async, [&, i] {
            return i % 2 == 0 ? FitPicture(jpeg, ImageFormat::Jpeg, {kPhoneBox, 20'000})
                              : FitPicture(gif, ImageFormat::Gif, {kPhoneBox, {}});
        }));
    }
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const FitResult result = fits[i].get();
        EXPECT_EQ(result.bytes, (i % 2 == 0 ? jpegAlone : gifAlone).bytes) << i;
        // Two refusals would also have equal, empty bytes; this makes sure there was a result to
        // compare.
        EXPECT_FALSE(result.bytes.empty()) << i;
    }
}

} // namespace
