/*
 * Checks ParseHexBytes, which turns two hex digits into each byte, high digit first: "0a1B" gives
 * 0x0A, 0x1B. One bad character or an odd count refuses the whole text, not just the rest of it.
 */
#include "config/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HexCase {
    std::string text;
    std::vector<std::uint8_t> bytes;
};

TEST(HexBytes, ReadsPairsHighDigitFirstInEitherCase)
{
    const HexCase cases[] = {
        {"00", {0x00}},
        {"0a1B", {0x0A, 0x1B}},
        {"ff00FF", {0xFF, 0x00, 0xFF}},
        {"9f", {0x9F}},
        {"102030405060708090a0b0c0d0e0f0", {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0,
                                             0xD0, 0xE0, 0xF0}},
    };
    for (const HexCase& c : cases) {
        EXPECT_EQ(ParseHexBytes(c.text), c.bytes) << c.text;
    }
}

TEST(HexBytes, AnythingButEvenlyManyHexDigitsGivesNothing)
{
    // An empty result is the only sign of refusal, so empty and malformed text look alike to a
    // caller.
    const std::string refused[] = {
        "",
        "abc",
        "0",
        "0g",
        "00 11",
        " 0011",
        "0x11",
        "-1",
        "\x82\x4f\x82\x50", // full-width digits 0 and 1
        std::string("00\0\0", 4),
        "\xa0\xa1", // bytes from 0x80 up are never digits
    };
    for (const std::string& text : refused) {
        EXPECT_TRUE(ParseHexBytes(text).empty()) << text;
    }
}

} // namespace
