/*
 * Converts between the system's UTF-16 and UTF-8 by calling the system twice, first for the size
 * and then for the text.
 */
#include "platform/win32/wide_text.h"

#include "platform/win32/windows_api.h"

namespace platform {

std::string WideToUtf8(std::wstring_view text)
{
    // The system's call fails for a length of 0, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    // With the length given, the view needs no closing null and the size counts none: "é" gives 2.
    const int wideLength = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring Utf8ToWide(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

} // namespace platform
