/*
 * Builds digest-style text from raw bytes, high four bits first, so 0x0a becomes "0a".
 */
#include "core/hex_text.h"

std::string LowerHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}
