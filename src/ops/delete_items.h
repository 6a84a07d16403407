#pragma once

#include "ops/outcome.h"

#include <vector>

class Interaction;
struct AppState;

// Before a delete removes anything, what it removes is kept in the card's
// trash; when the trash cannot take it, the user is asked whether to delete
// without a way back, and a no deletes nothing.

// Removes the items from the card, the last of those given first: their data
// files, or on the user-folder list their user folders with everything in
// them. An item goes when its file or folder is gone; one whose deletion
// failed stays, so the next commit keeps its MGR entry, and is named in the
// outcome. On the user-folder list the tree loses the folders that went.
// Runs on the command worker.
Outcome DeleteItems(AppState& state, Interaction& ui, const std::vector<int>& numbers);

// Empties the item list and deletes every file of the current folder, MGR
// files included, after clearing the MGR files' read-only, hidden and system
// attributes. The first entry that cannot be deleted (a subfolder among
// them) stops it, and the outcome names it. Runs on the command worker.
Outcome InitFolder(AppState& state, Interaction& ui);
