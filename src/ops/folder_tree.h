#pragma once

struct AppState;

// Rebuilds the folder tree: one root per section of the loaded model
// definition, in byte order, and below the user-folder root one node per
// user folder on the chosen card.
void BuildFolderTree(AppState& state);
