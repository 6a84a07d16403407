#pragma once

#include <optional>
#include <string>
#include <string_view>

// The system converter behind core/cp932.h: iconv on POSIX, the Win32 code
// page functions on Windows. Every call is strict: nullopt as soon as one
// character cannot be converted.
namespace cp932_backend {

std::optional<std::string> EncodeUtf8AsCp932(std::string_view utf8);
std::optional<std::string> DecodeCp932AsUtf8(std::string_view cp932);
// A text the C library wrote in the current locale's encoding (strftime), as UTF-8.
std::optional<std::string> DecodeLocaleTextAsUtf8(std::string_view text);

} // namespace cp932_backend
