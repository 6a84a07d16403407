#include "window/cp932_refusal.h"

#include "core/cp932.h"
#include "core/system_texts.h"
#include "core/text_replace.h"

#include <cstdio>
#include <vector>

namespace {

// More names than this would make a tip no one reads to its end.
constexpr std::size_t kMostNamed = 10;

// The code point of one well-formed UTF-8 character; a stray byte stands for itself.
char32_t CodePointOf(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead;
    }
    char32_t point = lead & (0xFFu >> (character.size() + 1));
    for (std::size_t i = 1; i < character.size(); ++i) {
        point = (point << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    }
    return point;
}

// 「😀」(U+1F600): the number too, since a character may draw as nothing at all.
std::string Named(const std::string& character)
{
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(CodePointOf(character)));
    // A stray byte is no UTF-8 and would spoil the whole message; its number says enough.
    const bool wellFormed = character.size() > 1 || static_cast<unsigned char>(character[0]) < 0x80;
    return "\u300C" + (wellFormed ? character : std::string()) + "\u300D" + code;
}

} // namespace

std::optional<std::string> Cp932RefusalMessage(std::string_view refusedUtf8)
{
    const std::vector<std::string> characters = Utf8CharactersOutsideCp932(refusedUtf8);
    if (characters.empty()) {
        return std::nullopt;
    }
    std::string names;
    for (std::size_t i = 0; i < characters.size() && i < kMostNamed; ++i) {
        names += Named(characters[i]);
    }
    if (characters.size() > kMostNamed) {
        names += "\u2026";
    }
    std::string message = Cp932ToUtf8Lossy(Text(SystemText::Cp932Refused));
    ReplaceAll(message, "%1%", names);
    return message;
}
