#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The bytes written as hexadecimal digits, two per byte, high digit first.
// An odd number of characters or any character that is not 0-9, a-f or A-F
// gives an empty list, as does the empty text.
std::vector<std::uint8_t> ParseHexBytes(std::string_view text);
