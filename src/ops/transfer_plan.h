#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CFolderDef;
class FailureSummary;
class FolderItems;

// One accepted file on its way to the card.
struct PlannedCopy {
    std::filesystem::path source;
    std::string name;  // the item's display name, CP932
    int number = 0;
    std::uint64_t size = 0;
    std::filesystem::path destination;
};

// Gives the accepted files, in order, the lowest free item numbers of the
// folder and the data-file names that go with them. A file the folder has no
// room or no usable name for is noted in left and not planned; one that has
// gone since it was dropped is left out silently, like any path that names
// nothing.
std::vector<PlannedCopy> PlanTransfer(const std::vector<std::filesystem::path>& accepted, const CFolderDef& folder,
                                      const FolderItems& items, FailureSummary& left);
