/*
 * Makes one pass over the bytes of a CP932 name, then applies the Windows rules, and last decides
 * whether the result can be used at all. Trimming has to come before the device-name test: "con. "
 * shrinks to "con" and only then becomes "con_".
 */
#include "ops/pc_file_name.h"

#include "config/ascii_case.h"

#include <array>
#include <string_view>

namespace {

// The gap between the two ranges holds single-byte half-width katakana, which must not pull the
// next byte along.
bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsForbidden(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F || std::string_view("\\/:*?\"<>|").find(static_cast<char>(byte))
                                              != std::string_view::npos;
}

// "Com1.txt" is reserved by its stem "com1"; "com0" and "com10" are not.
bool IsReservedDeviceName(const std::string& name)
{
    // The device names are reserved with any extension as well.
    const std::string stem = ToLowerAscii(name.substr(0, name.find('.')));
    static constexpr std::array kFixed = {"con", "prn", "aux", "nul"};
    for (const char* reserved : kFixed) {
        if (stem == reserved) {
            return true;
        }
    }
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1'
        && stem[3] <= '9';
}

} // namespace

std::string SafePcFileName(const std::string& name, const std::string& fallback, bool windowsRules)
{
    std::string safe;
    // The second byte of a double-byte character may look like '\\' or '|' (表 is 0x95 0x5C); it stays.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // A lead byte that ends the name has no partner and is kept as a single byte.
        if (IsLeadByte(byte) && i + 1 < name.size()) {
            safe += name.substr(i, 2);
            ++i;
        } else {
            safe += IsForbidden(byte) ? '_' : name[i];
        }
    }
    if (windowsRules) {
        while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) {
            safe.pop_back();
        }
        if (IsReservedDeviceName(safe)) {
            safe += '_';
        }
    }
    // The fallback is returned as given, without the rules above.
    return safe.empty() || safe == "." || safe == ".." ? fallback : safe;
}

bool PcUsesWindowsNames()
{
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}
