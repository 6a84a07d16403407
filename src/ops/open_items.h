#pragma once

#include "ops/outcome.h"

#include <vector>

class Interaction;
struct AppState;

// "開く": opens each item's data file on the card, in the order given, with
// the program the desktop associates with it. Runs on the command worker.
Outcome OpenItems(AppState& state, Interaction& ui, const std::vector<int>& numbers);

// "フォルダ作成" on the user-folder list: asks for a name and makes a new user
// folder under the lowest free number. The folder is made on the card before
// it becomes an item and a node of the tree; a folder that cannot be made,
// or a list with no number below 10000 left, makes nothing. Runs on the
// command worker.
Outcome CreateUserFolder(AppState& state, Interaction& ui);
