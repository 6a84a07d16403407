#pragma once

#include <string>
#include <string_view>

// A copy of the CP932 text with the ASCII letters A to Z turned into a to z.
// The second byte of a double-byte character is no letter even when its value
// is one (ア is 0x83 0x41), so it stays as it is.
std::string ToLowerAscii(std::string_view text);
