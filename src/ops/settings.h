#pragma once

struct AppState;

// Puts the window back as Setting.ini in the program folder holds it: model,
// drive, folder, option texts and ticks; the defaults without the file. Fills
// the tree on the way; the item list is left to the caller, as filling it
// reads the card.
void RestoreSettings(AppState& state);

// Writes the window's state to Setting.ini, replacing whatever it held.
void SaveSettings(AppState& state);
