// The CP932 codec on any bytes, read both as CP932 and as UTF-8: strict and
// lossy conversions agree, and a text that converts once keeps converting to
// the same text.
#include "fuzz_check.h"

#include "core/cp932.h"

#include <filesystem>

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        unsigned char secondLow = 0x80;
        unsigned char secondHigh = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        } else if (InRange(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (InRange(lead, 0xE0, 0xEF)) {
            length = 3;
            secondLow = lead == 0xE0 ? 0xA0 : 0x80;
            secondHigh = lead == 0xED ? 0x9F : 0xBF;
        } else if (InRange(lead, 0xF0, 0xF4)) {
            length = 4;
            secondLow = lead == 0xF0 ? 0x90 : 0x80;
            secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (at + length > text.size() || !InRange(static_cast<unsigned char>(text[at + 1]), secondLow, secondHigh)) {
            return false;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if (!InRange(static_cast<unsigned char>(text[at + i]), 0x80, 0xBF)) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

void CheckAsCp932(std::string_view bytes)
{
    const std::optional<std::string> utf8 = Cp932ToUtf8(bytes);
    const std::string shown = Cp932ToUtf8Lossy(bytes);
    FUZZ_CHECK(IsValidUtf8(shown));
    if (!utf8) {
        FUZZ_CHECK(!Cp932ToNativePath(bytes));
        return;
    }
    FUZZ_CHECK(IsValidUtf8(*utf8));
    FUZZ_CHECK(shown == *utf8);

    // CP932 holds every character it decodes to; where two byte pairs decode
    // alike, the text comes back in one chosen spelling that then stays put.
    const std::optional<std::string> cp932 = Utf8ToCp932(*utf8);
    FUZZ_CHECK(cp932);
    FUZZ_CHECK(Cp932ToUtf8(*cp932) == utf8);

    const std::optional<std::filesystem::path> path = Cp932ToNativePath(bytes);
    FUZZ_CHECK(path);
    FUZZ_CHECK(NativePathToCp932(*path) == cp932);
    FUZZ_CHECK(NativePathToCp932Lossy(*path) == *cp932);
}

void CheckAsUtf8(std::string_view bytes)
{
    const std::optional<std::string> cp932 = Utf8ToCp932(bytes);
    const std::string lossy = Utf8ToCp932Lossy(bytes);
    FUZZ_CHECK(Cp932ToUtf8(lossy));
    if (!cp932) {
        return;
    }
    FUZZ_CHECK(lossy == *cp932);
    const std::optional<std::string> utf8 = Cp932ToUtf8(*cp932);
    FUZZ_CHECK(utf8);
    FUZZ_CHECK(Utf8ToCp932(*utf8) == cp932);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    CheckAsCp932(bytes);
    CheckAsUtf8(bytes);
    return 0;
}
