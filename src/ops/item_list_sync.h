#pragma once

#include "core/binary_file.h"
#include "ops/outcome.h"

class Interaction;
struct AppState;

// Makes the folder selected in the tree the current folder and reads its
// items, in ascending item number. The outcome tells when its MGR files did
// not load whole.
Outcome FillItemList(AppState& state);

// On a folder whose MGR files did not load whole, refuses a command that
// would have to write them, with the message that says how to repair them;
// true when it refused.
bool RefuseOnDamagedFolder(const AppState& state, Outcome& outcome);

// Writes the items into the current folder's MGR files when they changed
// since they were read or last committed. False when they could not all be
// written: they then still count as changed. The filter is for tests.
bool CommitItemList(AppState& state, const StreamFilter& filter = {});

// Commits before the items are read from elsewhere. When the commit fails the
// user decides: true to discard the changes and go on, false to stay with
// them, and then the state shows again the model, card and folder they
// belong to.
bool CommitBeforeLeaving(AppState& state, Interaction& ui);
