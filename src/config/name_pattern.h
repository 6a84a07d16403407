#pragma once

#include <optional>
#include <string>
#include <string_view>

// File and folder name patterns of a model definition are printf patterns read
// from a text file. Nothing from that file reaches printf before it has passed
// this check.

// True when the pattern holds exactly one conversion of the form
//   % [flags - + # 0 blank]* [width digits] [. precision digits] d|i|o|u|x|X
// and otherwise only literal bytes and "%%". No length modifier, no '*', no
// '$'. The '#' flag is refused with d, i and u, where printf leaves it undefined.
bool IsSafeIntegerPattern(std::string_view pattern);

// The pattern filled with the value; nullopt when the pattern is not safe or
// when the result would not fit a 256-byte buffer with its terminating zero.
std::optional<std::string> FormatIntegerPattern(std::string_view pattern, int value);
