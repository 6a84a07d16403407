#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The value of a text of ASCII digits; -1 when any character is not a digit or
// when the value does not fit a signed 64-bit integer. Callers pass non-empty texts.
std::int64_t ParseDecimal(std::string_view text);

// Decimal text of the value, zero-padded to the width when the width is not 0.
std::string FormatNumber(std::int64_t value, int width);
