#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The MD5 digest of the bytes. Not for security: the thumbnail standard names
// a cached thumbnail by the MD5 of its picture's URI.
std::array<std::uint8_t, 16> Md5(std::string_view bytes);

// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
