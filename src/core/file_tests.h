#pragma once

#include <filesystem>

// File status tests that never throw; a path that cannot be queried counts
// as absent.

// True when the path names an existing file or folder.
bool PathExists(const std::filesystem::path& path);
