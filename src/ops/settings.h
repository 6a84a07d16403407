#pragma once

#include "ops/transfer_options.h"

struct AppState;

// Puts the state back as Setting.ini holds it: model, card and folder, the
// defaults without the file; loads the model definition and builds the tree
// on the way. The items are left to the caller, as reading them reads the
// card. Returns the options box as it was left.
TransferOptions RestoreSettings(AppState& state);

// Writes the state and the options box to Setting.ini, replacing whatever it held.
void SaveSettings(const AppState& state, const TransferOptions& options);
