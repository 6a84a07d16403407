#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "platform/platform.h"
#include "file_system.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

const std::string kSection = "Pic";
// Parentheses matter here: braces would make a string of two characters instead of 64 times 'a'.
const std::string kHeaderDigits(64, 'a');

CIniFile Model(const KeyValues& keys)
{
    CIniFile model;
    model.SetString(kSection, "MGR_HEADER", kHeaderDigits);
    for (const auto& [key, value] : keys) {
        model.SetString(kSection, key, value);
    }
    return model;
}

// The extensions and patterns pair up by position, png with Q%04d.png and jpg with P%04d.jpg. The
// fallback name comes from the smallest extension, not the first, so item 4 without a file becomes
// P0004.jpg.
const KeyValues kPictureFolder = {
    {"FOLDER", "PIC"}, {"EXTENTION", "png/jpg"}, {"DATA_FILE", "Q%04d.png/P%04d.jpg"}};

// Every item number below 100, then up to 9999 in steps of the stride, 9999
// itself, and numbers outside the range, written with more or fewer than four digits.
std::vector<int> NumbersToCompare(int stride)
{
    std::vector<int> numbers = {-1, -12, 9999, 10000, 12345, 99999};
    // With a stride of 37 the walk goes 0 to 100, then 137, 174 and so on to 9979, which is why
    // 9999 is listed by hand above. A stride of 1 tries 9999 twice, which does no harm.
    for (int n = 0; n <= 9999; n += n < 100 ? 1 : stride) {
        numbers.push_back(n);
    }
    return numbers;
}

void ExpectSameAsTheFolderLookup(const CFolderDef& folder, int stride)
{
    const DataFileIndex index(folder);
    for (const int n : NumbersToCompare(stride)) {
        const fs::path found = folder.GetDataFilePath("*", n);
        ASSERT_EQ(index.Find(n), found) << "item " << n;
        // The same text too, not only the same parts: it is what the row shows and passes on.
        ASSERT_EQ(index.Find(n).native(), found.native()) << "item " << n;
        const auto times = index.TimesOf(n);
        const auto expected = platform::GetFileTimes(found);
        ASSERT_EQ(times.has_value(), expected.has_value()) << "item " << n;
        if (times) {
            ASSERT_EQ(times->lastWrite, expected->lastWrite) << "item " << n;
            ASSERT_EQ(times->creation, expected->creation) << "item " << n;
        }
    }
}

TEST(DataFileIndex, FindsWhatTheWildcardMatchesInAFolderOfTrickyNames)
{
    const TempDir card;
    const fs::path pic = card.path() / "PIC";
    fs::create_directories(pic / "X0003.d");
    fs::create_directories(pic / "X0013.d");
    // A name matches when the four-digit number stands directly before a dot. PIC0001.0002.png
    // therefore serves items 1 and 2, and A12345.png serves 2345 as well as 12345, while
    // abc0010x.jpg, "0011" and ".0006" match nothing. Full-width digits do not count as digits, so
    // item 43 falls back.
    const char8_t* const files[] = {
        u8"Y0003.jpg",      u8"PIC0001.0002.png", u8"A12345.png", u8"0007.",     u8"写真0042.jpg",
        u8"写真００４３.jpg", u8"B0009.jpg",        u8"C0009.png",  u8"0000.bin",  u8"Q9999.jpg",
        u8"abc0010x.jpg",   u8"0011",             u8".0006",      u8"D0005.JPG",
    };
    for (const char8_t* name : files) {
        card.WriteFile(fs::path(u8"PIC") / fs::path(name), "data");
    }
    const CFolderDef folder(Model(kPictureFolder), kSection, card.path(), -1);
    const DataFileIndex index(folder);

    const struct {
        int number;
        fs::path found;
    } expectations[] = {
        {0, pic / "0000.bin"},
        {1, pic / "PIC0001.0002.png"},
        {2, pic / "PIC0001.0002.png"},
        {3, pic / "Y0003.jpg"},
        {4, pic / "P0004.jpg"}, // nothing matches: the pattern of jpg, the smallest extension
        {5, pic / "D0005.JPG"},
        {6, pic / "P0006.jpg"},
        // FAT and Windows drop a name's trailing dot, and "0007" is no match.
        {7, KeepsTrailingDots(pic) ? pic / "0007." : pic / "P0007.jpg"},
        {10, pic / "P0010.jpg"},
        {11, pic / "P0011.jpg"},
        {13, pic / "P0013.jpg"}, // only a directory matches
        {42, pic / fs::path(u8"写真0042.jpg")},
        {43, pic / "P0043.jpg"},
        {1234, pic / "P1234.jpg"},
        {2345, pic / "A12345.png"},
        {9999, pic / "Q9999.jpg"},
        {12345, pic / "A12345.png"},
        {10000, pic / "P10000.jpg"},
    };
    for (const auto& expected : expectations) {
        EXPECT_EQ(index.Find(expected.number), expected.found) << "item " << expected.number;
    }
    // Two files match item 9 and the order of a directory listing is unspecified, so either is
    // accepted here. The comparison below still demands that the index picks the same one as the
    // folder lookup.
    const fs::path nine = index.Find(9);
    EXPECT_TRUE(nine == pic / "B0009.jpg" || nine == pic / "C0009.png") << nine;

    ExpectSameAsTheFolderLookup(folder, 1);
}

// A link is an entry of its own, as the lookup sees it: one to a folder or
// to nothing is a data file's name like any, with the link's own times,
// never its target's; a folder named as the default data file has the times
// of that folder.
TEST(DataFileIndex, TakesLinksAsEntriesWithTheirOwnTimes)
{
    const TempDir card;
    const fs::path pic = card.path() / "PIC";
    card.WriteFile(fs::path("PIC") / "P0020.jpg", "data");
    fs::create_directories(pic / "sub0099.d");
    fs::create_directories(pic / "P0023.jpg");
    std::error_code error;
    fs::create_symlink("P0020.jpg", pic / "L0021.jpg", error);
    fs::create_directory_symlink("sub0099.d", pic / "L0022.jpg", error);
    fs::create_symlink("missing", pic / "L0024.jpg", error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    fs::last_write_time(pic / "P0023.jpg", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    fs::last_write_time(pic / "P0020.jpg", fs::file_time_type::clock::now() - std::chrono::hours(24 * 800));
    const CFolderDef folder(Model(kPictureFolder), kSection, card.path(), -1);
    const DataFileIndex index(folder);

    EXPECT_EQ(index.Find(21), pic / "L0021.jpg");
    EXPECT_EQ(index.Find(22), pic / "L0022.jpg");
    EXPECT_EQ(index.Find(24), pic / "L0024.jpg");
    ASSERT_TRUE(index.TimesOf(24).has_value());
    ASSERT_TRUE(index.TimesOf(21).has_value());
    EXPECT_NE(index.TimesOf(21)->lastWrite, index.TimesOf(20)->lastWrite);
    ASSERT_TRUE(index.TimesOf(23).has_value());
    EXPECT_NE(index.TimesOf(23)->lastWrite, index.TimesOf(20)->lastWrite);
    ExpectSameAsTheFolderLookup(folder, 1);
}

TEST(DataFileIndex, FallsBackAsTheFolderLookupDoes)
{
    // In the second case the patterns split into "P%04d.jpg" for jpg and nothing for gif; gif is
    // the smaller extension, so the fallback meets the empty pattern.
    const struct {
        const char* what;
        KeyValues keys;
        bool makeFolder;
    } cases[] = {
        {"no extension table", {{"FOLDER", "PIC"}}, true},
        {"empty pattern of the smallest extension", {{"FOLDER", "PIC"}, {"EXTENTION", "jpg/gif"},
                                                      {"DATA_FILE", "P%04d.jpg/"}}, true},
        {"folder missing on the card", kPictureFolder, false},
        {"folder outside the card", {{"FOLDER", "..\\PIC"}, {"EXTENTION", "jpg"}, {"DATA_FILE", "P%04d.jpg"}},
         true},
    };
    const LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new card for each case keeps the PIC folder of an earlier one from appearing in the
        // case that needs it missing.
        const TempDir card;
        if (c.makeFolder) {
            card.WriteFile(fs::path("PIC") / "P0008.jpg", "data");
        }
        // The wide stride keeps the four cases short, yet the numbers up to 100 are still tried
        // one by one, among them item 8, whose file exists when the folder is made.
        ExpectSameAsTheFolderLookup(CFolderDef(Model(c.keys), kSection, card.path(), -1), 37);
    }
}

} // namespace
