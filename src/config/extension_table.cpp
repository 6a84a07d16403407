/*
 * Cuts two slash-separated lists and pairs them by position into a map keyed by lower-case
 * extension, so a lookup must lower its key too.
 */
#include "config/extension_table.h"

#include "config/ascii_case.h"

#include <vector>

namespace {

// '/' is never a byte of a double-byte CP932 character, so a byte split is right.
std::vector<std::string_view> SplitSlashList(std::string_view list)
{
    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t slash = list.find('/', start);
        if (slash == std::string_view::npos) {
            entries.push_back(list.substr(start));
            break;
        }
        entries.push_back(list.substr(start, slash - start));
        start = slash + 1;
    }
    return entries;
}

} // namespace

std::map<std::string, std::string> BuildExtensionTable(std::string_view extensions, std::string_view patterns)
{
    const std::vector<std::string_view> extensionList = SplitSlashList(extensions);
    const std::vector<std::string_view> patternList = SplitSlashList(patterns);
    std::map<std::string, std::string> table;
    for (std::size_t i = 0; i < extensionList.size(); ++i) {
        // Surplus patterns are never read: jpg/gif with A/B/C pairs jpg with A and gif with B.
        const std::string_view pattern = i < patternList.size() ? patternList[i] : std::string_view();
        // try_emplace leaves an existing key alone, so for JPG/jpg the second pattern is dropped.
        table.try_emplace(ToLowerAscii(extensionList[i]), pattern);
    }
    return table;
}
