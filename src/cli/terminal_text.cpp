#include "cli/terminal_text.h"

#include "core/cp932.h"

#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Decoded {
    char32_t codePoint;
    std::size_t length; // 0: the byte at the start begins no valid sequence
};

// One UTF-8 sequence at the start of the text, as RFC 3629 allows it: no
// overlong forms, no surrogates, nothing past U+10FFFF.
Decoded DecodeOne(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return {0, 0};
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {codePoint, length};
}

bool IsControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace

std::optional<std::string> ArgumentToCp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8);
}

std::filesystem::path ArgumentToPath(std::string_view utf8)
{
    // The char8_t string makes the path read these bytes as UTF-8, not in the native narrow
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string TerminalText(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = DecodeOne(utf8);
        if (decoded.length == 0) {
            shown += kReplacement;
            utf8.remove_prefix(1);
            continue;
        }
        if (IsControl(decoded.codePoint)) {
            shown += {'\\', 'x', kHex[decoded.codePoint >> 4], kHex[decoded.codePoint & 0xF]};
        } else {
            shown += utf8.substr(0, decoded.length);
        }
        utf8.remove_prefix(decoded.length);
    }
    return shown;
}

std::string Cp932ToTerminal(std::string_view cp932)
{
    return TerminalText(Cp932ToUtf8Lossy(cp932));
}

std::string PathToTerminal(const std::filesystem::path& path)
{
    return TerminalText(PathToUtf8(path));
}
