#pragma once

#include <cstdint>
#include <span>
#include <string>

// The bytes as lower-case hexadecimal digits, two a byte, as digests are written.
std::string LowerHex(std::span<const std::uint8_t> bytes);
