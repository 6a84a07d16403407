#pragma once

#include "ops/folder_item.h"
#include "platform/platform.h"

#include <cstdint>
#include <ctime>
#include <string>

// Every text the list and the tree show of an item is made here, from its
// typed values; nothing reads such a text back. Texts are CP932.

// "%y/%m/%d %H:%M:%S" in local time; empty when the time has no local form.
std::string FormatListDate(std::time_t time);

// The time the list shows for a data file, which is the time the display-order
// commands can set: where the system sets creation times, the creation time,
// unless that lies before 2000, where cards copied by old tools keep a
// meaningless one, and then the last write time; elsewhere the last write time.
std::time_t ListTime(const platform::FileTimes& times);
// The time a user-folder node shows: the creation time where the system sets
// creation times, else the last write time.
std::time_t UserFolderTime(const platform::FileTimes& times);

// The item's text in the column: its name, its number in plain decimal, or
// the list date of its data file, or its size (empty without a data file).
std::string ItemCellText(const FolderItem& item, ItemColumn column);

// "1,234 KB": the size in kilobytes of 1024 bytes, rounded up so that a
// file of a few bytes does not show as nothing, with thousands separated.
std::string FormatKilobytes(std::uintmax_t bytes);

// What the list sorts a column by: the cell text, except that sizes order by
// their bytes, since "900 KB" after "1,000 KB" would be no order of sizes.
std::string ItemSortKey(const FolderItem& item, ItemColumn column);

// The tree text of a user folder: name, item number and date joined by '|'.
std::string UserFolderNodeText(const std::string& name, int number, const platform::FileTimes& times);

// "2026-12-16T20:03:51+09:00": the time in local time with its offset from UTC;
// empty when the time has no local form.
std::string FormatIsoLocalTime(std::time_t time);
