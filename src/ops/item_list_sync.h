#pragma once

class Interaction;
struct AppState;

// Makes the folder selected in the tree the current folder and reads its
// items, in ascending item number.
void FillItemList(AppState& state);

// Writes the items into the current folder's MGR files when they changed
// since they were read or last committed. False when they could not all be
// written: they then still count as changed.
bool CommitItemList(AppState& state);

// Commits before the items are read from elsewhere. When the commit fails the
// user decides: true to discard the changes and go on, false to stay with
// them, and then the state shows again the model, card and folder they
// belong to.
bool CommitBeforeLeaving(AppState& state, Interaction& ui);
