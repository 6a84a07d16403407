#pragma once

#include <ctime>
#include <optional>

class CFolderDef;
struct AppState;

// The phone shows a folder's items in the order of their data files' dates.
// These commands change that order by setting the dates; none changes a
// name, a number or an MGR entry.

// Sets every time of the item's data file to the time. On success, the time
// the card now holds, which may be less exact (FAT keeps write times in
// steps of 2 seconds); nothing, after the two log lines, when the file cannot
// be opened for writing or its times cannot be set.
std::optional<std::time_t> SetDataFileTime(const CFolderDef& folder, int itemNumber, std::time_t time);

// Commits the list, gives every item a random date from 2000 to 2009 and
// sorts the list by date, oldest first. Runs with the controls disabled.
void ShuffleThread(AppState& state);

// Exchanges the items of the selected row and the row above (below): the
// positions keep their dates, so the selected item takes its neighbour's
// place in the phone's order and stays selected. Nothing happens without a
// selection or at the end of the list.
void MoveUpThread(AppState& state);
void MoveDownThread(AppState& state);
