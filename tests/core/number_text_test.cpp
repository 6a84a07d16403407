/*
 * Tests the conversion between 64-bit integers and text: ParseDecimal accepts pure digit texts and
 * gives -1 for anything else, and FormatNumber pads to a width.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParseDecimal, DigitTextsAndEverythingElse)
{
    // A result of -1 is unambiguous because signs are refused. Overflow depends on the value, not
    // the length: 40 zeros and a 1 still give 1.
    const struct {
        std::string text;
        std::int64_t expected;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"0042", 42},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", -1},
        {"00000000000000000000000000000000000000001", 1},
        {"12345678901234567890", -1},
        {"-5", -1},
        {"+5", -1},
        {"1 ", -1},
        {" 1", -1},
        {"12a", -1},
        {"\x82\x4F", -1}, // full-width digit zero
        {"1\xB1", -1},     // half-width katakana after a digit
        {"", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.expected) << "text: " << c.text;
    }
}

TEST(FormatNumber, PlainOrZeroPadded)
{
    // The smallest value is written as a subtraction because its digits alone exceed the type. At
    // width 22 it takes a sign, two zeros and 19 digits.
    const struct {
        std::int64_t value;
        int width;
        std::string expected;
    } cases[] = {
        {7, 3, "007"},
        {7, 0, "7"},
        {1234, 3, "1234"},
        {0, 0, "0"},
        {0, 3, "000"},
        {42, 5, "00042"},
        {-5, 0, "-5"},
        {-5, 3, "-05"}, // the sign counts towards the width
        {-42, 2, "-42"},
        {-5, -3, "-5 "}, // a negative width aligns left with blanks
        {42, -1, "42"},
        {-9223372036854775807 - 1, 0, "-9223372036854775808"},
        {-9223372036854775807 - 1, 22, "-009223372036854775808"},
        {9999, 4, "9999"},
        {9223372036854775807, 0, "9223372036854775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
}
