/*
 * Cuts the text in one forward pass into views of the caller's buffer, so the lines must not
 * outlive it.
 */
#include "core/text_lines.h"

std::vector<std::string_view> SplitLines(std::string_view content)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const bool hasLineEnd = end != std::string_view::npos;
        if (!hasLineEnd) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        if (hasLineEnd && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Without a line end this steps past size(), which ends the loop.
        start = end + 1;
    }
    return lines;
}
