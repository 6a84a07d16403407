#pragma once

#include "ops/folder_items.h"

#include <ostream>
#include <vector>

// One line per item: number, name, the date as the list shows it, data file
// name and size, separated by tabs; "-" where an item has no data file.
void WriteItemLines(const std::vector<FolderItem>& items, std::ostream& out);
// A JSON array of objects with the keys number, name, date (local time in
// ISO 8601 with the offset from UTC), dataFile and size; date, dataFile and
// size are null where an item has no data file.
void WriteItemJson(const std::vector<FolderItem>& items, std::ostream& out);
