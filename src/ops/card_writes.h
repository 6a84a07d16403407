#pragma once

#include "ops/outcome.h"

#include <functional>

struct AppState;

// The one way a command that changes the card starts, in the window and on
// the command line alike: it runs only while the chosen card may be written
// (this copy holds its lock and the card is still the one chosen), and is
// otherwise refused, logged, with nothing written. What a command writes
// file by file asks again before each file (the copier's check).
Outcome WriteToChosenCard(AppState& state, const std::function<Outcome()>& command);

// Whether the chosen card may be written now; a refusal is logged.
bool ChosenCardWritable(const AppState& state);
