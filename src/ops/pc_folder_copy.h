#pragma once

#include "ops/outcome.h"

#include <filesystem>
#include <vector>

class Interaction;
struct AppState;

// Copies the items' data files from the card into the PC folder, each named
// after its display name made safe for the PC and given the card file's
// extension. Nothing on the PC is replaced: a name the folder holds already,
// or an earlier item of the copy took, gets " (2)", " (3)" …, also when its
// file appears only while the copy runs. Every item that arrived is done in
// the outcome, every one that did not is named in its message. The files
// that arrived, in the order of the numbers, under the names first chosen
// (a name given up for a later one while copying is not followed). Runs on
// the command worker.
std::vector<std::filesystem::path> CopyItemsIntoPcFolder(const AppState& state, Interaction& ui,
                                                         const std::vector<int>& numbers,
                                                         const std::filesystem::path& folder, Outcome& outcome);
