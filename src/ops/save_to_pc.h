#pragma once

#include "ops/outcome.h"

#include <vector>

class Interaction;
struct AppState;

// Copies the items' data files from the card into a folder the user picks,
// each named after its display name made safe for the PC and given the card
// file's extension; two items of one name get " (2)", " (3)" … An item that
// does not arrive is named in the outcome. Runs on the command worker.
Outcome SaveItemsToPc(AppState& state, Interaction& ui, const std::vector<int>& numbers);
