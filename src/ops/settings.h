#pragma once

struct AppState;

// Puts the window back as Setting.ini in the program folder holds it: model,
// drive, folder, option texts and ticks; the defaults without the file. Fills
// the tree and the item list on the way.
void LoadSettings(AppState& state);

// Writes the window's state to Setting.ini, replacing whatever it held.
void SaveSettings(AppState& state);
