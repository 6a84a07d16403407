#include "config/name_pattern.h"

#include <algorithm>
#include <cstdio>

namespace {

// The size of the buffers the patterns were always filled into; a result must
// leave room for the terminating zero.
constexpr std::size_t kBufferBytes = 256;

bool IsFlag(char character)
{
    return character == '-' || character == '+' || character == ' ' || character == '#' || character == '0';
}

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsIntegerConversion(char character)
{
    return std::string_view("diouxX").find(character) != std::string_view::npos;
}

bool IsSignedOrDecimalConversion(char character)
{
    return character == 'd' || character == 'i' || character == 'u';
}

// Capped at kBufferBytes: a field that wide never fits, and the cap keeps a
// long run of digits from overflowing.
std::size_t ReadFieldNumber(std::string_view pattern, std::size_t& pos)
{
    std::size_t value = 0;
    while (pos < pattern.size() && IsDigit(pattern[pos])) {
        value = std::min(kBufferBytes, value * 10 + static_cast<std::size_t>(pattern[pos] - '0'));
        ++pos;
    }
    return value;
}

// Reads one conversion whose '%' lies just before pos; leaves pos on its
// conversion character. False when it is not an integer conversion we allow.
bool ReadConversion(std::string_view pattern, std::size_t& pos, std::size_t& widestField)
{
    bool alternateForm = false;
    while (pos < pattern.size() && IsFlag(pattern[pos])) {
        alternateForm = alternateForm || pattern[pos] == '#';
        ++pos;
    }
    widestField = std::max(widestField, ReadFieldNumber(pattern, pos));
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        widestField = std::max(widestField, ReadFieldNumber(pattern, pos));
    }
    if (pos >= pattern.size() || !IsIntegerConversion(pattern[pos])) {
        return false;
    }
    return !(alternateForm && IsSignedOrDecimalConversion(pattern[pos]));
}

// The largest width or precision of a safe pattern; nullopt for any other.
// A byte scan is right for CP932 texts: no trail byte of a double-byte
// character equals '%'.
std::optional<std::size_t> ScanPattern(std::string_view pattern)
{
    std::size_t widestField = 0;
    int conversions = 0;
    for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
        if (pattern[pos] != '%') {
            continue;
        }
        ++pos;
        if (pos < pattern.size() && pattern[pos] == '%') {
            continue;
        }
        if (!ReadConversion(pattern, pos, widestField)) {
            return std::nullopt;
        }
        ++conversions;
    }
    if (conversions != 1) {
        return std::nullopt;
    }
    return widestField;
}

} // namespace

bool IsSafeIntegerPattern(std::string_view pattern)
{
    return ScanPattern(pattern).has_value();
}

std::optional<std::string> FormatIntegerPattern(std::string_view pattern, int value)
{
    const std::optional<std::size_t> widestField = ScanPattern(pattern);
    if (!widestField || *widestField >= kBufferBytes) {
        return std::nullopt;
    }
    const std::string format(pattern);
    char buffer[kBufferBytes];
    const int written = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer) {
        return std::nullopt;
    }
    return std::string(buffer, static_cast<std::size_t>(written));
}
