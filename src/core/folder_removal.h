#pragma once

#include "core/copy_progress.h"

#include <filesystem>
#include <string>

struct FolderRemoval {
    bool removed = false;
    // Where it stopped, and why (CP932), when the folder is still there.
    std::filesystem::path stoppedAt;
    std::string reason;
};

// Removes the folder with everything in it, for good: each folder's entries
// before the folder. A symbolic link (a junction), the folder itself
// included, is removed as a link; what it points to is never touched. The progress counts entries, and a cancel stops between
// two of them. The first entry that cannot be removed stops the removal.
FolderRemoval RemoveFolderTree(const std::filesystem::path& folder, CopyProgress& progress);
