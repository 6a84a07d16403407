#pragma once

#include <string>
#include <string_view>
#include <utility>

// Replaces every occurrence of a non-empty text, scanning on after each replacement,
// so a replacement is never searched again.
// The result is built by appending: an in-place std::string::replace trips GCC 12's
// -Wrestrict false positive once inlined at -O2 and above.
inline void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = text.find(from);
    if (at == std::string::npos) {
        return;
    }
    std::string result;
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        result.append(text, done, at - done);
        result.append(to);
        done = at + from.size();
    }
    result.append(text, done);
    text = std::move(result);
}
