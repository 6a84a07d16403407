/*
 * Checks CIniFile from bytes on disk to its nested map of sections and keys, and back again. Load
 * merges a file into the map and also lists the headers in sectionNames; SetString and SetInt
 * change only the map. Save writes the map sorted, so the order and comments of a loaded file are
 * not kept. The getters return stored text or a fixed fallback and leave the map alone.
 */
#include "core/ini_file.h"

#include "failing_stream.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

using SectionMap = std::map<std::string, CIniFile::KeyMap>;

CIniFile LoadText(const TempDir& dir, std::string_view bytes)
{
    CIniFile ini;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(ini.Load(dir.WriteFile("test.ini", bytes)));
    return ini;
}

} // namespace

TEST(IniFileLoad, CommentsHeadersKeysAndRepeatedSections)
{
    TempDir dir;
    // The second [B] continues the first, so x ends as 4. Only the first = splits a line, giving y
    // the value "2=3", and z without one gets an empty value.
    const CIniFile ini = LoadText(dir, "//comment\r\n\r\n[B]\r\nx=1\r\n[A]\r\ny=2=3\r\n[B]\r\nx=4\r\nz");

    EXPECT_EQ(ini.sectionNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ini.sections, (SectionMap{{"A", {{"y", "2=3"}}}, {"B", {{"x", "4"}, {"z", ""}}}}));
}

TEST(IniFileLoad, LineEndsAndBlanksAreKeptExactly)
{
    TempDir dir;
    // CR LF and LF end lines; a lone CR belongs to the line; the last line has no end.
    const CIniFile ini = LoadText(dir, " x = 1 \r\nb=2\nc=3\rd=4\n//x=5\n x//=6\r\n\r\r\n");

    // Blanks around = stay in key and value. Only // at the very start makes a comment, so "
    // x//=6" is a key. The line "\r\r\n" loses its CR LF and leaves a key of one CR.
    EXPECT_EQ(ini.sections, (SectionMap{{"", {{" x ", " 1 "}, {"b", "2"}, {"c", "3\rd=4"}, {" x//", "6"}, {"\r", ""}}}}));
    // Keys ahead of any header are stored under the empty name, but only a header read from the
    // file is listed.
    EXPECT_TRUE(ini.sectionNames.empty());
}

TEST(IniFileLoad, HeaderNameIsTheLineWithoutFirstAndLastCharacter)
{
    // A leading [ is enough to make a header; the last character is dropped whatever it is, so
    // "[AB" gives "A". The single "[" has to give an empty name without cutting past its start.
    const struct {
        std::string header;
        std::string name;
    } cases[] = {
        {"[A]", "A"}, {"[AB", "A"}, {"[A", ""}, {"[", ""}, {"[]", ""}, {"[A]]", "A]"}, {"[ A ]", " A "},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const CIniFile ini = LoadText(dir, c.header + "\r\nk=v\r\n");
        EXPECT_EQ(ini.sectionNames, std::vector<std::string>{c.name}) << c.header;
        EXPECT_EQ(ini.GetString(c.name, "k"), "v") << c.header;
    }
}

TEST(IniFileLoad, MergesIntoAFilledStore)
{
    TempDir dir;
    CIniFile ini;
    ini.SetString("A", "kept", "1");
    ini.SetString("A", "replaced", "old");
    ASSERT_TRUE(ini.Load(dir.WriteFile("a.ini", "[A]\r\nreplaced=new\r\n")));

    EXPECT_EQ(ini.sections, (SectionMap{{"A", {{"kept", "1"}, {"replaced", "new"}}}}));
}

TEST(IniFileLoad, UnreadablePathLeavesTheStoreUnchanged)
{
    TempDir dir;
    // The second path is a folder, which some systems open without complaint and refuse only on
    // reading.
    const std::filesystem::path paths[] = {dir.path() / "missing.ini", dir.path()};
    for (const auto& path : paths) {
        CIniFile ini;
        ini.SetString("S", "k", "v");
        ini.sectionNames = {"S"};

        EXPECT_FALSE(ini.Load(path)) << path;
        EXPECT_EQ(ini.sections, (SectionMap{{"S", {{"k", "v"}}}}));
        EXPECT_EQ(ini.sectionNames, std::vector<std::string>{"S"});
    }
}

TEST(IniFileSave, SortedByUnsignedBytesWithCrLf)
{
    TempDir dir;
    CIniFile ini;
    // As a signed char 0x83 would be negative and sort first; compared unsigned it follows "b".
    ini.SetString("\x83\x41", "k", "v"); // katakana A sorts after every ASCII name
    ini.SetString("b", "z", "3");
    ini.SetString("b", "a", "1");
    ini.SetString("b", "\x81\x5B", "2");
    ini.SetString("a", "x", "");
    // The old content is longer than the new, so any bytes left over from it would show at the
    // end.
    const std::filesystem::path path = dir.WriteFile("out.ini", "old content that is longer than the new one\r\n"
                                                                "old content that is longer than the new one\r\n");

    ASSERT_TRUE(ini.Save(path));
    EXPECT_TRUE(ini.sectionNames.empty()); // only Load lists sections
    EXPECT_EQ(ReadFileBytes(path), "[a]\r\nx=\r\n[b]\r\na=1\r\nz=3\r\n\x81\x5B=2\r\n[\x83\x41]\r\nk=v\r\n");
}

TEST(IniFileSave, KeysBeforeAnyHeaderComeBackUnderEmptyHeader)
{
    // The saved file gains a "[]" header, so reading it back lists the empty name, which the first
    // load did not; the keys and values are the same both times.
    TempDir dir;
    const CIniFile loaded = LoadText(dir, "k=v\r\n[A]\r\nm=n\r\n");
    const std::filesystem::path path = dir.path() / "saved.ini";
    ASSERT_TRUE(loaded.Save(path));
    EXPECT_EQ(ReadFileBytes(path), "[]\r\nk=v\r\n[A]\r\nm=n\r\n");

    CIniFile reread;
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.sections, loaded.sections);
    EXPECT_EQ(reread.sectionNames, (std::vector<std::string>{"", "A"}));
}

TEST(IniFileSave, UnwritablePathFails)
{
    TempDir dir;
    const std::filesystem::path paths[] = {dir.path() / "no-such-folder" / "out.ini", dir.path()};
    CIniFile ini;
    ini.SetString("S", "k", "v");
    for (const auto& path : paths) {
        EXPECT_FALSE(ini.Save(path)) << path;
    }
}

// A full disk halfway through the save must leave the last settings whole.
TEST(IniFileSave, AStreamThatFailsPartWayLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::filesystem::path path = dir.WriteFile("Setting.ini", "[]\r\nMACHINE=OLD\r\n");
    CIniFile ini;
    ini.SetString("", "MACHINE", "NEW");
    ini.SetString("", "EDIT0", std::string(5000, 'x'));
    // The budgets fail the stream at once, early in the text, and one byte short of the end.
    for (const std::size_t budget : {std::size_t{0}, std::size_t{10}, ini.ToText().size() - 1}) {
        EXPECT_FALSE(ini.Save(path, FailAfter(budget))) << budget;
        EXPECT_EQ(ReadFileBytes(path), "[]\r\nMACHINE=OLD\r\n") << budget;
        // A single entry in the folder means that a failed save leaves no partial file beside the
        // old one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << budget;
    }
    EXPECT_TRUE(ini.Save(path, FailAfter(ini.ToText().size())));
    EXPECT_EQ(ReadFileBytes(path), ini.ToText());
}

TEST(IniFileValues, GetIntOfStoredTexts)
{
    CIniFile ini;
    // Only plain digits count as a number: a sign, a trailing blank or a value past 64 bits gives
    // -1. An empty value gives 2147483647, the same as an absent key. 3000000000 shows that
    // results are not held to 32 bits.
    const struct {
        const char* value;
        std::int64_t expected;
    } cases[] = {
        {"0042", 42}, {"-5", -1}, {"1 ", -1}, {"", 2147483647}, {"12345678901234567890", -1}, {"3000000000", 3000000000},
    };
    for (const auto& c : cases) {
        ini.SetString("S", "k", c.value);
        EXPECT_EQ(ini.GetInt("S", "k"), c.expected) << "value: " << c.value;
    }
    EXPECT_EQ(ini.GetInt("S", "absent"), 2147483647);
    EXPECT_EQ(ini.GetInt("Absent", "k"), 2147483647);
}

TEST(IniFileValues, SetIntStoresPlainDecimal)
{
    // Negative numbers are stored with their sign, which GetInt does not accept, so -2 reads back
    // as -1 and only -1 itself seems to survive.
    const struct {
        std::int64_t value;
        const char* stored;
        std::int64_t readBack;
    } cases[] = {
        {0, "0", 0}, {42, "42", 42}, {-1, "-1", -1}, {-2, "-2", -1}, {9223372036854775807, "9223372036854775807", 9223372036854775807},
    };
    for (const auto& c : cases) {
        CIniFile ini;
        ini.SetInt("S", "k", c.value);
        EXPECT_EQ(ini.GetString("S", "k"), c.stored);
        EXPECT_EQ(ini.GetInt("S", "k"), c.readBack);
    }
}

TEST(IniFileValues, LookupsCreateNothing)
{
    CIniFile ini;
    ini.SetString("S", "k", "v");
    EXPECT_EQ(ini.GetString("S", "other"), "");
    EXPECT_EQ(ini.GetString("T", "k"), "");
    // Both misses return a reference to the same empty string, so no entry has to be added to the
    // map to have something to refer to.
    EXPECT_EQ(&ini.GetString("S", "other"), &ini.GetString("T", "k"));
    EXPECT_EQ(ini.sections, (SectionMap{{"S", {{"k", "v"}}}}));
}
