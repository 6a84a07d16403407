#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The whole tree below the folder, sorted: each entry's path (UTF-8,
// relative to the folder) and its bytes, or "(folder)" for a folder.
std::vector<std::pair<std::string, std::string>> FilesBelow(const std::filesystem::path& folder);

// The paths whose bytes differ between two such trees, or that only one of them holds.
std::vector<std::string> DifferingPaths(const std::vector<std::pair<std::string, std::string>>& first,
                                        const std::vector<std::pair<std::string, std::string>>& second);
