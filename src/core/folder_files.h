#pragma once

#include <filesystem>
#include <functional>

// Calls visit with every entry of the folder that is not a real folder (a
// symbolic link to one is an entry), in the order the system lists them, until visit returns false. A folder that
// cannot be read has no entries.
void ForEachFileInFolder(const std::filesystem::path& folder,
                         const std::function<bool(const std::filesystem::path&)>& visit);
