#pragma once

#include "ops/outcome.h"

#include <vector>

class Interaction;
struct AppState;

// Asks, for each item in the order given, for a new name in the name dialog
// and gives it to the item as typed; the first cancel ends the command. The
// names reach the MGR files at the next commit, cut to the folder's name
// limit. On the user-folder list it renames user folders, and the tree shows
// their new names. Runs on the command worker.
Outcome RenameItems(AppState& state, Interaction& ui, const std::vector<int>& numbers);
