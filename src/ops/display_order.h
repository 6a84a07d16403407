#pragma once

#include "ops/outcome.h"

// The phone shows a folder's items in the order of their data files' dates.
// These commands change that order by setting the dates; none changes a
// name, a number or an MGR entry. They run on the command worker.

struct AppState;

// Commits the items, gives every item a random date from 2000 to 2009 and
// sorts the items by date, oldest first. An item whose date could not be
// set keeps its old one and is named in the outcome.
Outcome ShuffleItems(AppState& state);

enum class MoveDirection { Up, Down };

// Exchanges the dates of the item and its neighbour above (below) in the
// order the items are shown, and their places: the places keep their dates,
// so the item takes its neighbour's place in the phone's order and is
// selected. An item already at that end, or one the folder lacks, changes
// nothing. When either date cannot be set, both files keep the dates they had
// and the outcome names the item.
Outcome MoveItem(AppState& state, int number, MoveDirection direction);
