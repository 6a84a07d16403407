#pragma once

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The crossings between the core's texts (CP932, and UTF-8 in the templates)
// and the UTF-16 of the W API.

using platform::Utf8ToWide;
using platform::WideToUtf8;

// A CP932 text for showing: invalid bytes show as U+FFFD.
std::wstring FromCp932(const std::string& cp932);
// nullopt when the text holds a character outside CP932.
std::optional<std::string> ToCp932(std::wstring_view wide);

// What a window or control shows as its text.
std::wstring WindowText(HWND window);
