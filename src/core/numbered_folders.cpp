/*
 * Reads the number at the front of a folder's name and lists a parent's real subfolders in path
 * order.
 */
#include "core/numbered_folders.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

unsigned long LeadingNumber(const std::filesystem::path& folder)
{
    const std::string name = folder.filename().string();
    unsigned long number = 0;
    // Stops at the first non-digit, so "00000012-x" gives 12; without leading digits number stays
    // 0.
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number;
}

std::vector<std::filesystem::path> SortedSubfolders(const std::filesystem::path& parent)
{
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // An error ends the loop, and the folders found so far are still returned.
    for (std::filesystem::directory_iterator entry(parent, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code kindError;
        if (!entry->is_symlink(kindError) && entry->is_directory(kindError)) {
            folders.push_back(entry->path());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}
