/*
 * Checks how CP932 text relative to the card turns into a native path below a root, and which
 * texts give no path at all. The case tables include a character whose second byte equals a
 * backslash, so splitting or testing a suffix byte by byte would fail them.
 */
#include "config/card_path.h"

#include <gtest/gtest.h>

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
    // Both slashes separate and empty pieces vanish, so "\\\\a//b\\" gives root/a/b. Dots stay
    // when the piece holds other characters, as in "d..".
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

TEST(CardPath, RefusesPiecesThatLeaveTheCard)
{
    // The string with a length of 6 keeps its NUL and the x behind it; built from the bare literal
    // it would stop at "a\\..".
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
    const EndCase cases[] = {
        {"a\\", true}, {"\\", true},       {kHyo + "\\", true}, {"", false},
        {"a", false},  {kHyo, false},      {"a" + kHyo, false}, {"\x95", false},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(EndsWithBackslash(c.text), c.endsWithBackslash) << c.text;
    }
}

} // namespace
