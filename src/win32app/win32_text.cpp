/*
 * Converts between CP932 and UTF-16, by way of UTF-8 in both directions, and reads window texts.
 */
#include "win32app/win32_text.h"

#include "core/cp932.h"

std::wstring FromCp932(const std::string& cp932)
{
    return Utf8ToWide(Cp932ToUtf8Lossy(cp932));
}

std::optional<std::string> ToCp932(std::wstring_view wide)
{
    const std::string utf8 = WideToUtf8(wide);
    // A lone surrogate converts to nothing: that is no CP932 text either.
    if (utf8.empty() && !wide.empty()) {
        return std::nullopt;
    }
    return Utf8ToCp932(utf8);
}

std::wstring WindowText(HWND window)
{
    // The extra place is for the terminating null; the count GetWindowTextW returns leaves it out,
    // so the resize drops it again.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
