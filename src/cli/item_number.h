#pragma once

#include <optional>
#include <string_view>

// The item or user-folder number a command-line argument gives: decimal
// digits only, leading zeros allowed (as in the data file name PIC0010.png),
// 0 to 9999. Nothing for a sign, blanks, a base prefix or any other text.
std::optional<int> ParseItemNumber(std::string_view text);
