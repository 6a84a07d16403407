#pragma once

#include "core/binary_file.h"
#include "ops/folder_item.h"

#include <filesystem>
#include <vector>

class FailureSummary;
struct AppState;

// A file the copy put on the card, and the item it is to become.
struct ArrivedFile {
    std::filesystem::path source;
    FolderItem item;
};

// Makes the arrived files items and writes the folder's MGR files at once,
// so that no file the copy brought waits on the card without an entry (the
// phone never shows such a file). When the MGR files cannot all be written,
// as on a card that filled up, what did reach an MGR file stays an item; a
// file whose entry is not on the card is removed again and loses its item,
// named in left; one that cannot be removed keeps its item, so that a later
// commit still registers it. A card that went away loses nothing: its
// items wait with the other changes for it to come back. Returns the
// sources that stay items. The filter is for tests.
std::vector<std::filesystem::path> RegisterArrivedFiles(AppState& state, const std::vector<ArrivedFile>& arrived,
                                                        FailureSummary& left, const StreamFilter& filter = {});
