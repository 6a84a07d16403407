#include "core/number_text.h"

#include <algorithm>
#include <charconv>

std::int64_t ParseDecimal(std::string_view text)
{
    // from_chars alone would accept a sign and stop at the first non-digit;
    // only a text of plain digits counts as a number here.
    const bool allDigits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (text.empty() || !allDigits) {
        return -1;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for 64 bits: as unusable as a non-digit.
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

std::string FormatNumber(std::int64_t value, int width)
{
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
    if (width < 0) {
        // printf's reading of a negative width: left-aligned, padded with blanks.
        std::string aligned(text);
        const auto wanted = static_cast<std::size_t>(-static_cast<std::int64_t>(width));
        aligned.resize(std::max(aligned.size(), wanted), ' ');
        return aligned;
    }
    const auto wanted = static_cast<std::size_t>(width);
    if (text.size() >= wanted) {
        return std::string(text);
    }
    // As "%0Nd": the zeros go after the sign, which counts towards the width.
    const bool negative = value < 0;
    std::string padded;
    padded.reserve(wanted);
    if (negative) {
        padded += '-';
    }
    padded.append(wanted - text.size(), '0');
    padded.append(text.substr(negative ? 1 : 0));
    return padded;
}
