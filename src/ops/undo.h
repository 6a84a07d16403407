#pragma once

#include "ops/outcome.h"

#include <optional>

class Interaction;
struct AppState;

// Whether the chosen card's trash holds anything to put back.
bool CanUndo(const AppState& state);

// Puts back the chosen card's last removal or rename, or the one of the
// trash with the id, in the folder it was taken from, which is shown first
// (pending changes go to the folder left, as any folder change does): data
// files under their numbers, or the lowest free ones where those were taken
// since; user folders with everything in them; the names through the commit
// of the items. What came back leaves the trash. Runs on the command worker.
Outcome UndoRemoval(AppState& state, Interaction& ui, std::optional<unsigned long> id = std::nullopt);
