/*
 * Lists a folder tree as sorted pairs of path and content, and tells which paths differ between
 * two such lists. DifferingPaths relies on the order FilesBelow sorts into, so both of its
 * arguments must be sorted the same way.
 */
#include "tree_bytes.h"

#include "temp_dir.h"

#include <algorithm>
#include <iterator>

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> FilesBelow(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::u8string name = entry.path().lexically_relative(folder).generic_u8string();
        files.emplace_back(std::string(name.begin(), name.end()),
                           entry.is_regular_file() ? ReadFileBytes(entry.path()) : std::string("(folder)"));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> DifferingPaths(const std::vector<std::pair<std::string, std::string>>& first,
                                        const std::vector<std::pair<std::string, std::string>>& second)
{
    std::vector<std::pair<std::string, std::string>> onlyOne;
    std::set_symmetric_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(onlyOne));
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : onlyOne) {
        // Changed bytes bring a path in twice, once from each list, side by side: {a, 1} against
        // {a, 2} gives a once.
        if (paths.empty() || paths.back() != path) {
            paths.push_back(path);
        }
    }
    return paths;
}
