/*
 * Tests the check and the use of printf-like patterns that come from configuration.
 * IsSafeIntegerPattern decides whether a pattern holds exactly one plain integer conversion, and
 * FormatIntegerPattern applies it to a number or gives std::nullopt.
 */
#include "config/name_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NamePattern, AcceptsOneIntegerConversionAmongLiterals)
{
    const std::string safe[] = {
        "MGR%03d.dat", "%d",     "P%-5.3x.jpg", "a%%b%04d", "%i",  "%o",     "%u",
        "%X",          "%#x",    "%+ d",        "%.d",      "%%%d%%", "\x95\x5C%d", // 表 before the number
    };
    for (const std::string& pattern : safe) {
        EXPECT_TRUE(IsSafeIntegerPattern(pattern)) << pattern;
    }
}

TEST(NamePattern, RefusesEverythingElse)
{
    // Length modifiers and "*" are refused because they call for an argument other than a single
    // int. "#" is refused with d and u, where C leaves it undefined, yet accepted with x.
    const std::string unsafe[] = {
        "",    "abc",  "%%",  "%s",   "%n",   "%d%d", "%lld", "%ld",  "%hd",  "%*d", "%1$d", "%.*d",
        "%",   "50%",  "%5",  "%5.",  "%c",   "%p",   "%f",   "%#d",  "%#u",  "%d%", "%q",   "%d %s",
    };
    for (const std::string& pattern : unsafe) {
        EXPECT_FALSE(IsSafeIntegerPattern(pattern)) << pattern;
        EXPECT_EQ(FormatIntegerPattern(pattern, 1), std::nullopt) << pattern;
    }
}

TEST(NamePattern, FormatsLikePrintf)
{
    struct FormatCase {
        std::string pattern;
        int value;
        std::string result;
    };
    // In "P%-5.3x.jpg", 255 is ff, precision 3 makes it 0ff, and width 5 adds two blanks on the
    // right.
    const FormatCase cases[] = {
        {"MGR%03d.dat", 7, "MGR007.dat"},
        {"P%-5.3x.jpg", 255, "P0ff  .jpg"},
        {"a%%b%04d", 12, "a%b0012"},
        {"%d", -3, "-3"},
        {"%+d", 5, "+5"},
        {"%X", 255, "FF"},
        {"%#o", 8, "010"},
        {"%.0d", 0, ""},
        {"\x95\x5C%d", 1, "\x95\x5C" "1"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatIntegerPattern(c.pattern, c.value), c.result) << c.pattern;
    }
}

TEST(NamePattern, ResultMustFitTheBufferWithItsTerminator)
{
    // The limit is 255 characters plus the terminator: 250 + 5 digits fit, 250 + 6 do not.
    const std::string literals(250, 'a');
    EXPECT_EQ(FormatIntegerPattern(literals + "%d", 12345), literals + "12345");
    EXPECT_EQ(FormatIntegerPattern(literals + "%d", 123456), std::nullopt);
    EXPECT_EQ(FormatIntegerPattern("%255d", 1), std::string(254, ' ') + "1");

    const std::string overlong[] = {"%0300d", "%256d", "%.256d", "%99999999999999999999d", "%.99999999999999999999d"};
    for (const std::string& pattern : overlong) {
        // Acceptance concerns the form alone, so an oversized or overflowing width shows up only
        // when formatting.
        EXPECT_TRUE(IsSafeIntegerPattern(pattern)) << pattern;
        EXPECT_EQ(FormatIntegerPattern(pattern, 1), std::nullopt) << pattern;
    }
}

} // namespace
