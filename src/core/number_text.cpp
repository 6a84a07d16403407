#include "core/number_text.h"

#include <boost/format.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>

std::int64_t ParseDecimal(std::string_view text)
{
    // lexical_cast alone would accept a sign; only plain digits count as a number here.
    const bool allDigits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits) {
        return -1;
    }
    try {
        return boost::lexical_cast<std::int64_t>(text);
    } catch (const boost::bad_lexical_cast&) {
        // Too many digits for 64 bits (or no digits at all): as unusable as a non-digit.
        return -1;
    }
}

std::string FormatNumber(std::int64_t value, int width)
{
    const std::string pattern = width != 0 ? "%0" + std::to_string(width) + "d" : std::string("%d");
    return (boost::format(pattern) % value).str();
}
