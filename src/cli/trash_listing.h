#pragma once

#include "ops/trash_entry.h"

#include <ostream>
#include <vector>

// One line per entry of the card's trash: id, date (local time in ISO 8601),
// folder (as a FOLDER argument names it), what was done (delete, init,
// rmdir or rename) and how many items and files it holds, separated by tabs.
void WriteTrashLines(const std::vector<TrashEntry>& entries, std::ostream& out);
// The same as a JSON array of objects with the keys id, date, folder, what and count.
void WriteTrashJson(const std::vector<TrashEntry>& entries, std::ostream& out);
