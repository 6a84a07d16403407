#pragma once

#include "ops/outcome.h"

#include <vector>

class Interaction;
struct AppState;

// Copies the items' data files from the card into a folder the user picks,
// each named after its display name made safe for the PC and given the card
// file's extension. Nothing on the PC is replaced: a name the folder holds
// already, or an earlier item of the save took, gets " (2)", " (3)" …, also
// when its file appears only while the copy runs. An item that does not
// arrive is named in the outcome. Once files arrived, the user is told how
// many went where and asked whether to open the folder. Runs on the command
// worker.
Outcome SaveItemsToPc(AppState& state, Interaction& ui, const std::vector<int>& numbers);
