/*
 * Turns hexadecimal text into bytes through a lookup table built at compile time. One bad
 * character discards the whole result, so callers get either every byte or none.
 */
#include "config/hex_bytes.h"

#include <array>

namespace {

// Real digit values end at 15, so 255 cannot be mistaken for one.
constexpr std::uint8_t kNotHexDigit = 255;

constexpr std::array<std::uint8_t, 256> MakeHexDigitTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotHexDigit);
    for (int digit = 0; digit < 10; ++digit) {
        table['0' + digit] = static_cast<std::uint8_t>(digit);
    }
    for (int digit = 0; digit < 6; ++digit) {
        table['a' + digit] = static_cast<std::uint8_t>(10 + digit);
        table['A' + digit] = static_cast<std::uint8_t>(10 + digit);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kHexDigitValue = MakeHexDigitTable();

std::uint8_t DigitValue(char character)
{
    // A plain char may be negative; the cast keeps the index within 0 to 255.
    return kHexDigitValue[static_cast<unsigned char>(character)];
}

} // namespace

std::vector<std::uint8_t> ParseHexBytes(std::string_view text)
{
    if (text.size() % 2 != 0) {
        return {};
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::uint8_t high = DigitValue(text[i]);
        const std::uint8_t low = DigitValue(text[i + 1]);
        if (high == kNotHexDigit || low == kNotHexDigit) {
            return {};
        }
        // For example, 4F gives 4 * 16 + 15 = 79.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}
