#pragma once

struct AppState;

// Makes the folder of the selected tree node the current folder and fills
// the item list with its items, in ascending item number.
void FillItemList(AppState& state);

// Writes the rows of the item list into the current folder's MGR files when
// the list changed since it was filled or last committed.
void CommitItemList(AppState& state);
