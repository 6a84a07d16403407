#pragma once

#include <filesystem>
#include <vector>

// Folders the program numbers in the order it makes them ("00000012-…"), so
// that their names sort by age whatever the clock says: the MGR backups and
// the trash entries.

// The number a folder's name starts with; 0 for a name without one.
unsigned long LeadingNumber(const std::filesystem::path& folder);
// The real folders in the parent (a symbolic link to one is none), sorted by name.
std::vector<std::filesystem::path> SortedSubfolders(const std::filesystem::path& parent);
