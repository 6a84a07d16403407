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
    // Where the bytes copied come from: the source itself, or its copy fitted to the phone.
    std::filesystem::path content;
    std::string name;  // the item's display name, CP932
    int number = 0;
    std::uint64_t size = 0; // of the content
    std::filesystem::path destination;
};

// The accepted files, in order, each with its size and display name, its
// content the file itself. A FIFO, a device or a file gone since the drop is
// noted in left by what it is and not planned.
std::vector<PlannedCopy> SizedSources(const std::vector<std::filesystem::path>& accepted, FailureSummary& left);

// Gives the copies, in order, the lowest free item numbers of the folder and
// the data-file names that go with them. A file the folder has no room or no
// usable name for is noted in left and taken out.
void NumberCopies(std::vector<PlannedCopy>& copies, const CFolderDef& folder, const FolderItems& items,
                  FailureSummary& left);
