/*
 * Turns card-relative texts, in CP932 and with either slash, into native paths and compares the
 * results with paths built by std::filesystem. ResolveCardPath and FolderPathJoiner are run over
 * tables of inputs, and a text with a piece that could lead out of the root must give no value.
 * The last test covers the byte check for a closing backslash. Paths are only built and compared,
 * so nothing here needs a folder on disk.
 */
#include "config/card_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// 表 in CP932: its second byte is 0x5C, the byte of a backslash.
const std::string kHyo = "\x95\x5C";
const std::filesystem::path kHyoNative(u8"表");

const std::filesystem::path kRoot = std::filesystem::path("card") / "root";

TEST(CardPath, BuildsTheFoldersBelowTheCardRoot)
{
    struct ResolveCase {
        std::string relative;
        std::filesystem::path expected;
    };
    // Leading, doubled and closing separators add no empty piece, so "\" and "" both give the root
    // itself. In kHyo + "\x" the bytes are 95 5C 5C 78: the first 5C belongs to the character and
    // only the second separates.
    const ResolveCase cases[] = {
        {"\\MEDIA\\PIC\\", kRoot / "MEDIA" / "PIC"},
        {"MEDIA/PIC", kRoot / "MEDIA" / "PIC"},
        {"\\\\a//b\\", kRoot / "a" / "b"},
        {"\\", kRoot},
        {"", kRoot},
        {kHyo + "\\", kRoot / kHyoNative},
        {"\\" + kHyo + "x\\", kRoot / (kHyoNative.u8string() + u8"x")},
        {kHyo + "\\x", kRoot / kHyoNative / "x"},
        {"a.b\\.c\\d..", kRoot / "a.b" / ".c" / "d.."},
    };
    for (const ResolveCase& c : cases) {
        EXPECT_EQ(ResolveCardPath(kRoot, c.relative), c.expected) << c.relative;
    }
}

// The joiner makes paths from texts, so its separators are checked as texts:
// a path compares equal to one with a doubled separator.
TEST(CardPath, JoinsAsTheFolderPathWouldWhateverTheFolderPathEndsIn)
{
    namespace fs = std::filesystem;
    // The three folders end differently: without a separator, with one, and empty. Joining "x"
    // must add a separator only for the first.
    for (const fs::path& folder : {kRoot, kRoot / "", fs::path()}) {
        const FolderPathJoiner joiner(folder);
        EXPECT_EQ(joiner.Join(fs::path("x").native()).native(), (folder / "x").native()) << folder;
        EXPECT_EQ(*joiner.ResolveText("\\\\MEDIA//PIC\\"), (folder / "MEDIA" / "PIC").native()) << folder;
        EXPECT_EQ(*joiner.ResolveText("\\"), folder.native()) << folder;

        const std::optional<fs::path::string_type> inFolder = joiner.ResolveText("\\x.mgr");
        ASSERT_TRUE(inFolder.has_value());
        // Only a file directly in the folder has a name there; one in a subfolder, or the folder
        // itself, gives none.
        EXPECT_EQ(joiner.NameInFolder(*inFolder), FolderPathJoiner::NameView(fs::path("x.mgr").native())) << folder;
        EXPECT_EQ(joiner.NameInFolder(*joiner.ResolveText("sub\\x.mgr")), std::nullopt) << folder;
        EXPECT_EQ(joiner.NameInFolder(*joiner.ResolveText("")), std::nullopt) << folder;
    }
}

TEST(CardPath, RefusesPiecesThatLeaveTheCard)
{
    // "a/../b" would end up inside the root and is still refused: dot pieces are rejected, not
    // resolved. The length 6 keeps the NUL and the x behind it in the text.
    const std::string refused[] = {
        "..\\x",
        "a\\..\\..\\b",
        "C:\\x",
        "a/../b",
        ".\\x",
        "\\MEDIA\\..",
        "a\\... \\b",
        "a\\ \\b",
        "a\\b:c",
        std::string("a\\..\0x", 6),
        "\x95", // half a character cannot be converted
    };
    for (const std::string& relative : refused) {
        EXPECT_EQ(ResolveCardPath(kRoot, relative), std::nullopt) << relative;
    }
}

TEST(CardPath, TellsATrailingBackslashFromTheSecondByteOfACharacter)
{
    struct EndCase {
        std::string text;
        bool endsWithBackslash;
    };
    // The last byte alone does not decide: 95 5C is one whole character, while in 95 5C 5C the
    // final byte stands by itself.
    const EndCase cases[] = {
        {"a\\", true}, {"\\", true},       {kHyo + "\\", true}, {"", false},
        {"a", false},  {kHyo, false},      {"a" + kHyo, false}, {"\x95", false},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(EndsWithBackslash(c.text), c.endsWithBackslash) << c.text;
    }
}

} // namespace
