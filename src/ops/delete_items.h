#pragma once

struct AppState;

// Removes the checked items from the card, from the bottom row up: their
// data files, or on the user-folder list their user folders with everything
// in them. A row goes when its file or folder is gone; one whose deletion
// failed stays, so the next commit keeps its MGR entry. Runs on the worker,
// with the controls disabled.
void DeleteThread(AppState& state);

// Empties the list and deletes every file of the current folder, MGR files
// included, after clearing the MGR files' read-only, hidden and system
// attributes. The first entry that cannot be deleted (a subfolder among
// them) stops it. Runs on the worker, with the controls disabled.
void InitFolderThread(AppState& state);
