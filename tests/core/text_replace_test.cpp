/*
 * Runs an in-place text replacement over a table of cases, including empty text, multi-byte
 * characters and replacements that contain the searched text.
 */
#include "core/text_replace.h"

#include <gtest/gtest.h>

TEST(ReplaceAll, ReplacesEveryOccurrenceLeftToRightWithoutSearchingTheReplacement)
{
    const struct {
        std::string text;
        std::string from;
        std::string to;
        std::string replaced;
    } cases[] = {
        {"abc", "x", "y", "abc"},
        {"", "x", "y", ""},
        {"a\r\nb\r\n", "\r\n", " ", "a b "},
        {"\r\nab", "\r\n", "", "ab"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"xyx", "x", "xyx", "xyxyxyx"},
        {"\x81\x60-\x81\x60", "\x81\x60", "\xEF\xBD\x9E", "\xEF\xBD\x9E-\xEF\xBD\x9E"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.replaced) << c.text;
    }
}
