/*
 * Checks the conversions between UTF-8, CP932 and native paths against exact bytes. The strict
 * functions give no value when a character cannot be converted; the lossy ones put a mark in its
 * place, the geta 81 AC towards CP932 and U+FFFD towards UTF-8. Further tests send a name through
 * a real directory and decode the program's own system texts.
 */
#include "core/cp932.h"

#include "core/system_texts.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Which side is the input depends on the test: the lossy tables hold the broken text on one side
// and the expected text with its marks on the other.
struct TextPair {
    std::string utf8;
    std::string cp932;
};

} // namespace

TEST(Cp932, RoundTripsJapaneseAndAscii)
{
    // Half-width voiced marks stay bytes of their own, as in BB DE, and the backslash and tilde
    // keep their ASCII codes. The geta is also a character in its own right, so 81 AC in a lossy
    // result does not prove that something was lost.
    const TextPair cases[] = {
        {"ﾕｰｻﾞｰﾌｫﾙﾀﾞ", "\xD5\xB0\xBB\xDE\xB0\xCC\xAB\xD9\xC0\xDE"},
        {"アプリケーション開始", "\x83\x41\x83\x76\x83\x8A\x83\x50\x81\x5B\x83\x56\x83\x87\x83\x93\x8A\x4A\x8E\x6E"},
        {"a\\b~c", "a\\b~c"},
        {"\x01 \x7F~z", "\x01 \x7F~z"},
        {"PIC/P0001 ア.jpg", "PIC/P0001 \x83\x41.jpg"},
        {"〓", "\x81\xAC"},
        {"～", "\x81\x60"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp932Lossy(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8Lossy(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, LookAlikesEncodeAsTheCharactersCp932Holds)
{
    // These go one way only: U+301C encodes as 81 60, but 81 60 decodes to U+FF5E. That is why
    // they cannot stand in the round-trip table.
    const struct {
        std::string lookAlike;
        std::string target;
        std::string cp932;
    } cases[] = {
        {"\u301C", "\uFF5E", "\x81\x60"}, {"\u2016", "\u2225", "\x81\x61"}, {"\u2212", "\uFF0D", "\x81\x7C"},
        {"\u00A2", "\uFFE0", "\x81\x91"}, {"\u00A3", "\uFFE1", "\x81\x92"}, {"\u00AC", "\uFFE2", "\x81\xCA"},
        {"\u2014", "\u2015", "\x81\x5C"},
    };
    for (const auto& c : cases) {
        // The doubled character behind an "a" shows that every occurrence is replaced, not just
        // one at the start.
        EXPECT_EQ(Utf8ToCp932("a" + c.lookAlike + c.lookAlike), "a" + c.cp932 + c.cp932) << c.lookAlike;
        EXPECT_EQ(Utf8ToCp932(c.target), c.cp932) << c.target;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.target) << c.target;
    }
}

TEST(Cp932, CharactersOutsideCp932FailOrBecomeGeta)
{
    // A whole character that CP932 lacks gives one mark however many bytes it has, while a
    // sequence cut off at the end gives one per leftover byte. The literals are split before "b"
    // and "A" because a hex escape would take those letters as further digits.
    const TextPair cases[] = {
        {"😀", "\x81\xAC"},
        {"a😀b", "a\x81\xAC" "b"},
        {"\u00E9t\u00E9", "\x81\xACt\x81\xAC"},
        {"\xFF", "\x81\xAC"},             // not UTF-8 at all
        {"\xE3" "A", "\x81\xAC" "A"},     // a broken lead byte does not swallow the next character
        {"x\xE3\x81", "x\x81\xAC\x81\xAC"}, // cut off at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), std::nullopt) << c.utf8;
        EXPECT_EQ(Utf8ToCp932Lossy(c.utf8), c.cp932) << c.utf8;
    }
}

TEST(Cp932, InvalidBytesFailOrBecomeReplacementCharacters)
{
    // In 81 0A the newline survives, since it cannot be a second byte. 85 40 has the form of a
    // pair, so both bytes together become one mark.
    const TextPair cases[] = {
        {"a\uFFFD", "a\x81"},           // lead byte at the end
        {"\uFFFD\nb", "\x81\nb"},       // lead byte before a byte that cannot follow it
        {"\uFFFD" "b", "\x85\x40" "b"}, // unassigned double-byte code
        {"\uFFFD\u3042", "\xFF\x82\xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), std::nullopt) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8Lossy(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, NativePathsRoundTripThroughTheFileSystem)
{
    TempDir dir;
    const std::string name = "\x83\x65\x83\x58\x83\x67\x81\x60.txt"; // テスト～.txt
    const std::optional<std::filesystem::path> native = Cp932ToNativePath(name);
    ASSERT_TRUE(native.has_value());
    dir.WriteFile(*native, "x");

    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // A name that fails to convert shows up as this placeholder in the comparison below
        // instead of ending the test with an exception.
        listed.push_back(NativePathToCp932(entry.path().filename()).value_or("<unconvertible>"));
    }
    EXPECT_EQ(listed, std::vector<std::string>{name});
    EXPECT_EQ(Cp932ToNativePath("\x81"), std::nullopt);
}

TEST(Cp932, NativeNamesOutsideCp932HaveOnlyALossyText)
{
    const std::filesystem::path path(u8"a😀.jpg");
    EXPECT_EQ(NativePathToCp932(path), std::nullopt);
    EXPECT_EQ(NativePathToCp932Lossy(path), "a\x81\xAC.jpg");
}

TEST(Cp932, LocaleTextOfTheCLocale)
{
    EXPECT_EQ(LocaleTextToCp932("12/31/24 23:59:59"), "12/31/24 23:59:59");
}

TEST(Cp932, EverySystemTextHasCp932Bytes)
{
    // The cast relies on the ids running from 0 without gaps.
    for (int id = 0; id < kSystemTextCount; ++id) {
        const std::string& text = Text(static_cast<SystemText>(id));
        EXPECT_FALSE(text.empty()) << "text " << id;
        EXPECT_TRUE(Cp932ToUtf8(text).has_value()) << "text " << id;
    }
    // Valid bytes alone would not reveal a changed wording, so this text is pinned exactly.
    EXPECT_EQ(Text(SystemText::UserFolderSection), "\xD5\xB0\xBB\xDE\xB0\xCC\xAB\xD9\xC0\xDE");
}
