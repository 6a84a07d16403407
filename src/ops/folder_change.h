#pragma once

struct AppState;

// The user chose another tree node: the list's pending changes go to the
// folder being left, then the list shows the chosen folder. Does nothing
// while the program is not ready (a rebuild selecting nodes itself). Runs on
// the command worker.
void ChangeFolder(AppState& state);

// Makes the selected tree node the current folder: the folder flags, the
// text of the open button, and a fresh fill of the list.
void ShowSelectedFolder(AppState& state);

// The user chose another card: pending changes go to the card that was
// shown, then the tree is rebuilt for the chosen one and the same folder
// read from it; a user folder the card lacks gives way to the user-folder list.
void ChangeCard(AppState& state);
