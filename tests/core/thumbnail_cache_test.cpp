/*
 * Checks the thumbnail cache and the two name functions it goes with, FileUri and
 * HasPictureExtension. Get makes a thumbnail and stores it as a PNG named by the MD5 of the
 * picture's URI; Cached hands out a stored one, and only while the URI and time written in it
 * still fit the picture. The tests put pictures and cache into one temporary folder, read the
 * stored PNG texts back, and change pictures or stamps to see old thumbnails refused.
 */
#include "core/md5.h"
#include "image/jpeg_encode.h"
#include "image/picture_extension.h"
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"
#include "platform/platform.h"
#include "file_system.h"
#include "temp_dir.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector and no error, so the caller has to notice.
// Binary mode keeps Windows from changing line ends within the picture data.
std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the first text stored under the keyword. The two answers in brackets let a failed
// comparison show whether the file or just the keyword was at fault.
std::string TextOf(const fs::path& png, std::string_view keyword)
{
    const std::optional<std::vector<PngText>> texts = ReadPngTexts(ReadBytes(png));
    if (!texts) {
        return "(no PNG)";
    }
    for (const PngText& text : *texts) {
        if (text.keyword == keyword) {
            return text.text;
        }
    }
    return "(missing)";
}

class ThumbnailCacheTest : public ::testing::Test {
protected:
    TempDir folder{"quillfern-thumbnails-"};
    // Declared after the temporary folder because its path is built from it. The fixture does not
    // make the subfolders.
    ThumbnailCache cache{folder.path() / "cache" / "thumbnails"};
};

TEST(FileUri, EncodesEveryByteButThePathCharactersOfTheUriStandard)
{
#ifdef _WIN32
    // Backslashes become slashes, and a third slash goes before the drive letter.
    EXPECT_EQ(FileUri("C:\\Card\\a b.png"), "file:///C:/Card/a%20b.png");
#else
    EXPECT_EQ(FileUri("/home/jens/photos/me.png"), "file:///home/jens/photos/me.png");
    // The percent sign is encoded too, as %25; left alone, it could be taken for the start of an
    // escape.
    EXPECT_EQ(FileUri("/card/a b#%?.png"), "file:///card/a%20b%23%25%3F.png");
    // Of these signs only the semicolon is encoded. The exact form matters, since the MD5 of this
    // text names the cache file and one different escape would give another name.
    EXPECT_EQ(FileUri("/card/(1)!~*'@&=+$,:;.png"), "file:///card/(1)!~*'@&=+$,:%3B.png");
    // Encoding goes by UTF-8 bytes, so the one letter gives two escapes, C3 and BC.
    EXPECT_EQ(FileUri(fs::path(u8"/card/ü.png")), "file:///card/%C3%BC.png");
#endif
}

TEST_F(ThumbnailCacheTest, AMadeThumbnailIsStoredUnderTheMd5OfItsUriWithItsStamp)
{
    const fs::path picture = folder.WriteFile("card/PIC0001.jpg", BytesText(EncodeJpeg(PatternImage({400, 300}))));
    EXPECT_FALSE(cache.Cached({picture}));

    const ThumbnailResult made = cache.Get({picture});
    ASSERT_TRUE(made.thumbnail);
    // The longer side is brought to 128 and the other follows: 300 times 128 / 400 is 96.
    EXPECT_EQ(made.thumbnail->image.size, (Size{128, 96}));
    EXPECT_EQ(made.thumbnail->pictureSize, (Size{400, 300}));
    const fs::path expected = folder.path() / "cache/thumbnails/normal" / (Md5Hex(FileUri(picture)) + ".png");
    EXPECT_EQ(made.thumbnail->cacheFile, expected);
    ASSERT_TRUE(fs::is_regular_file(expected));
    EXPECT_EQ(TextOf(expected, "Thumb::URI"), FileUri(picture));
    EXPECT_EQ(TextOf(expected, "Thumb::MTime"), std::to_string(platform::GetFileTimes(picture)->lastWrite));
    EXPECT_EQ(TextOf(expected, "Thumb::Size"), std::to_string(fs::file_size(picture)));
    // Nothing but the thumbnail is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(expected.parent_path()), fs::directory_iterator()), 1);
#ifndef _WIN32
    // FAT keeps no modes of its own: the mount gives every file the same ones.
    if (!IsOnFat(expected)) {
        // The mask leaves just the read, write and execute bits, so a set-group-ID bit taken over
        // from the parent folder does not matter.
        EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(expected.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    }
#endif

    const std::optional<Thumbnail> cached = cache.Cached({picture});
    ASSERT_TRUE(cached);
    // PNG loses nothing, so the stored pixels must equal the ones just made.
    EXPECT_EQ(cached->image.pixels, made.thumbnail->image.pixels);
    EXPECT_EQ(cached->pictureSize, (Size{400, 300}));
}

TEST_F(ThumbnailCacheTest, TheLargeSizeGoesToItsOwnFolder)
{
    const fs::path picture = folder.WriteFile("card/PIC0002.png", BytesText(EncodePng(PatternImage({1000, 500}))));
    const ThumbnailResult made = cache.Get({picture, ThumbnailSize::Large});
    ASSERT_TRUE(made.thumbnail);
    // The large size allows 256 for the longer side, so 1000 by 500 becomes 256 by 128.
    EXPECT_EQ(made.thumbnail->image.size, (Size{256, 128}));
    EXPECT_EQ(made.thumbnail->cacheFile.parent_path().filename(), "large");
    // A large thumbnail does not answer a request for the normal size.
    EXPECT_FALSE(cache.Cached({picture, ThumbnailSize::Normal}));
}

TEST_F(ThumbnailCacheTest, AChangedPictureGetsANewThumbnail)
{
    const fs::path picture = folder.WriteFile("card/PIC0003.png", BytesText(EncodePng(PatternImage({64, 64}))));
    const ThumbnailResult first = cache.Get({picture});
    ASSERT_TRUE(first.thumbnail);

    folder.WriteFile("card/PIC0003.png", BytesText(EncodePng(PatternImage({300, 100}))));
    // Both writes may fall within one step of the file clock, so the time is moved on by 60 to
    // make the stamp differ for certain.
    platform::FileTimesSetter(picture).Set(platform::GetFileTimes(picture)->lastWrite + 60);
    // The path and so the cache file's name are unchanged: the old thumbnail is still there and is
    // refused by its stamp.
    EXPECT_FALSE(cache.Cached({picture}));
    const ThumbnailResult second = cache.Get({picture});
    ASSERT_TRUE(second.thumbnail);
    // 100 times 128 / 300 is 42.67, which is rounded to 43.
    EXPECT_EQ(second.thumbnail->image.size, (Size{128, 43}));
    EXPECT_EQ(TextOf(second.thumbnail->cacheFile, "Thumb::MTime"),
              std::to_string(platform::GetFileTimes(picture)->lastWrite));
    EXPECT_EQ(TextOf(second.thumbnail->cacheFile, "Thumb::Size"), std::to_string(fs::file_size(picture)));
    EXPECT_TRUE(cache.Cached({picture}));
}

TEST_F(ThumbnailCacheTest, AThumbnailWhoseStampNoLongerMatchesIsNotTaken)
{
    const fs::path picture = folder.WriteFile("card/PIC0004.png", BytesText(EncodePng(PatternImage({32, 32}))));
    const fs::path cacheFile = cache.CacheFileFor({picture});
    // Each pair is wrong in one point only, first the URI and then the time, so each check has to
    // refuse the thumbnail without the other's help.
    const std::vector<std::pair<std::string, std::string>> stale = {
        {"file:///elsewhere.png", std::to_string(platform::GetFileTimes(picture)->lastWrite)},
        {FileUri(picture), "0"},
    };
    fs::create_directories(cacheFile.parent_path());
    for (const auto& [uri, mtime] : stale) {
        // WriteFile takes a name relative to the temporary folder, while CacheFileFor gives the
        // full path.
        folder.WriteFile(fs::relative(cacheFile, folder.path()),
                         BytesText(EncodePng(PatternImage({8, 8}), {{"Thumb::URI", uri}, {"Thumb::MTime", mtime}})));
        EXPECT_FALSE(cache.Cached({picture})) << uri << " " << mtime;
    }
}

TEST_F(ThumbnailCacheTest, APlaceholderFileGivesItsReasonAndLeavesNoThumbnail)
{
    const std::vector<std::uint8_t> png = EncodePng(PatternImage({64, 64}));
    // The size a header claims is enough for TooLarge. Content and extension both count: JPEG data
    // named .png is WrongFormat, while a complete PNG named .mid is NotAPicture.
    const std::pair<fs::path, PlaceholderReason> cases[] = {
        {folder.WriteFile("card/BOMB.png", BytesText(PngClaiming({60000, 60000}))), PlaceholderReason::TooLarge},
        {folder.WriteFile("card/BOMB.gif", BytesText(GifClaiming({65535, 65535}))), PlaceholderReason::TooLarge},
        {folder.WriteFile("card/CUT.png", BytesText({png.begin(), png.begin() + 60})), PlaceholderReason::Damaged},
        {folder.WriteFile("card/TEXT.jpg", "not a picture"), PlaceholderReason::NotAPicture},
        {folder.WriteFile("card/JPEG.png", BytesText(EncodeJpeg(PatternImage({16, 16})))), PlaceholderReason::WrongFormat},
        {folder.WriteFile("card/SOUND.mid", BytesText(png)), PlaceholderReason::NotAPicture},
        {folder.path() / "card/MISSING.png", PlaceholderReason::Unreadable},
    };
    for (const auto& [path, reason] : cases) {
        const ThumbnailResult result = cache.Get({path});
        EXPECT_FALSE(result.thumbnail) << path;
        EXPECT_EQ(result.reason, reason) << path;
        // A failure leaves no file under the thumbnail's name that a later look could take for a
        // result.
        EXPECT_FALSE(fs::exists(cache.CacheFileFor({path}))) << path;
    }
}

TEST(PictureExtension, NamesTheFormatsThePipelineReadsInAnyCase)
{
    for (const char* name : {"a.jpg", "a.JPEG", "a.png", "a.Gif", "a.bmp"}) {
        EXPECT_TRUE(HasPictureExtension(name)) << name;
    }
    // Only the last extension counts, so a.jpg.txt is out, and "jpg" without a dot is a name
    // without an extension.
    for (const char* name : {"a.mid", "a.3gp", "a", "jpg", "a.jpg.txt"}) {
        EXPECT_FALSE(HasPictureExtension(name)) << name;
    }
}

} // namespace
