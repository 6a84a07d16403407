#include "win32app/elide_text.h"

namespace {

constexpr wchar_t kEllipsis[] = L"\u2026";

int WidthOf(HDC dc, const std::wstring& text)
{
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The text keeping `kept` units in all, half from each end, never splitting a surrogate pair.
std::wstring Elided(const std::wstring& text, std::size_t kept)
{
    std::size_t head = (kept + 1) / 2;
    std::size_t tailStart = text.size() - kept / 2;
    if (head < text.size() && IsLowSurrogate(text[head])) {
        --head;
    }
    if (tailStart < text.size() && IsLowSurrogate(text[tailStart])) {
        ++tailStart;
    }
    return text.substr(0, head) + kEllipsis + text.substr(tailStart);
}

} // namespace

std::wstring ElideMiddle(HDC dc, const std::wstring& text, int width)
{
    if (WidthOf(dc, text) <= width) {
        return text;
    }
    // The most units kept that still fit; fewer kept is never wider.
    std::size_t fits = 0;
    std::size_t tooMany = text.size();
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (WidthOf(dc, Elided(text, middle)) <= width) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    return Elided(text, fits);
}
