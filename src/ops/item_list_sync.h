#pragma once

struct AppState;

// Makes the folder of the selected tree node the current folder and fills
// the item list with its items, in ascending item number.
void FillItemList(AppState& state);

// Writes the rows of the item list into the current folder's MGR files when
// the list changed since it was filled or last committed. False when they
// could not all be written: the list then still counts as changed.
bool CommitItemList(AppState& state);

// Commits before the list is filled from elsewhere. When the commit fails the
// user decides: true to discard the changes and go on, false to stay with
// them, and then the window shows again the model, card and folder they
// belong to.
bool CommitBeforeLeaving(AppState& state);
