#include "core/cp932.h"

#include "core/cp932_backend.h"
#include "core/text_replace.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Unicode characters that other converters produce for CP932 characters, paired
// with the character CP932 maps to. Being self-synchronising, UTF-8 lets us swap
// the byte sequences directly.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLookAlikes = {{
    {"\u301C", "\uFF5E"}, // wave dash -> fullwidth tilde
    {"\u2016", "\u2225"}, // double vertical line -> parallel to
    {"\u2212", "\uFF0D"}, // minus sign -> fullwidth hyphen-minus
    {"\u00A2", "\uFFE0"}, // cent sign -> fullwidth cent sign
    {"\u00A3", "\uFFE1"}, // pound sign -> fullwidth pound sign
    {"\u00AC", "\uFFE2"}, // not sign -> fullwidth not sign
    {"\u2014", "\u2015"}, // em dash -> horizontal bar
}};

constexpr std::string_view kCp932Replacement = "\x81\xAC"; // 〓
constexpr std::string_view kUtf8Replacement = "\uFFFD";

std::string NormaliseLookAlikes(std::string_view utf8)
{
    std::string text(utf8);
    for (const auto& [from, to] : kLookAlikes) {
        ReplaceAll(text, from, to);
    }
    return text;
}

bool IsInRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// Bytes of the character starting at the offset. A malformed sequence counts as one
// byte, so that the characters after a broken byte survive a lossy conversion.
std::size_t Utf8CharLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = IsInRange(lead, 0xF0, 0xF4) ? 4
                             : IsInRange(lead, 0xE0, 0xEF) ? 3
                             : IsInRange(lead, 0xC2, 0xDF) ? 2
                                                           : 1;
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsInRange(static_cast<unsigned char>(text[at + i]), 0x80, 0xBF)) {
            return 1;
        }
    }
    return length;
}

std::size_t Cp932CharLength(std::string_view text, std::size_t at)
{
    if (!IsCp932LeadByte(static_cast<unsigned char>(text[at])) || at + 1 >= text.size()) {
        return 1;
    }
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return IsInRange(trail, 0x40, 0x7E) || IsInRange(trail, 0x80, 0xFC) ? 2 : 1;
}

// Converts the whole text at once and, only when that fails, character by character,
// putting the replacement in for each character that does not convert.
template <typename Convert, typename CharLength>
std::string ConvertLossy(std::string_view text, Convert convert, CharLength charLength, std::string_view replacement)
{
    if (std::optional<std::string> whole = convert(text)) {
        return std::move(*whole);
    }
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = charLength(text, at);
        const std::optional<std::string> piece = convert(text.substr(at, length));
        result += piece ? std::string_view(*piece) : replacement;
        at += length;
    }
    return result;
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

} // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8)
{
    return cp932_backend::EncodeUtf8AsCp932(NormaliseLookAlikes(utf8));
}

std::string Utf8ToCp932Lossy(std::string_view utf8)
{
    return ConvertLossy(NormaliseLookAlikes(utf8), cp932_backend::EncodeUtf8AsCp932, Utf8CharLength,
                        kCp932Replacement);
}

std::vector<std::string> Utf8CharactersOutsideCp932(std::string_view utf8)
{
    std::vector<std::string> refused;
    if (Utf8ToCp932(utf8)) {
        return refused;
    }
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8CharLength(utf8, at);
        const std::string character(utf8.substr(at, length));
        if (!Utf8ToCp932(character) && std::find(refused.begin(), refused.end(), character) == refused.end()) {
            refused.push_back(character);
        }
        at += length;
    }
    return refused;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932)
{
    // CP932's single bytes below 0x80 are ASCII, and so already UTF-8: most
    // names and paths on a card need no converter (a folder's fill makes a
    // hundred paths).
    if (std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(cp932);
    }
    return cp932_backend::DecodeCp932AsUtf8(cp932);
}

std::string Cp932ToUtf8Lossy(std::string_view cp932)
{
    return ConvertLossy(cp932, cp932_backend::DecodeCp932AsUtf8, Cp932CharLength, kUtf8Replacement);
}

std::optional<std::string> LocaleTextToCp932(std::string_view text)
{
    const std::optional<std::string> utf8 = cp932_backend::DecodeLocaleTextAsUtf8(text);
    return utf8 ? Utf8ToCp932(*utf8) : std::nullopt;
}

std::optional<std::filesystem::path> Cp932ToNativePath(std::string_view cp932)
{
    const std::optional<std::string> utf8 = Cp932ToUtf8(cp932);
    if (!utf8) {
        return std::nullopt;
    }
    return std::filesystem::path(std::u8string(utf8->begin(), utf8->end()));
}

std::optional<std::string> NativePathToCp932(const std::filesystem::path& path)
{
    return Utf8ToCp932(Utf8FromPath(path));
}

std::string NativePathToCp932Lossy(const std::filesystem::path& path)
{
    return Utf8ToCp932Lossy(Utf8FromPath(path));
}
