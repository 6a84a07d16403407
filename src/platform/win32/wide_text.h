#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system's UTF-16 text as UTF-8; empty when it cannot be converted.
std::string WideToUtf8(std::wstring_view text);

// UTF-8 as the system's UTF-16 text, each byte that is not UTF-8 as U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

} // namespace platform
