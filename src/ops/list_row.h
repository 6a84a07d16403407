#pragma once

#include "ops/item_list_control.h"
#include "platform/platform.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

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

// The time of a date text of the list, "yy/mm/dd hh:mm:ss" with any one
// character between the numbers, the year 2000 + yy, in local time; nothing
// when the text does not read as six numbers.
std::optional<std::time_t> ParseListDate(std::string_view text);

// The texts of the row of item n: name, number, date.
RowTexts MakeListRow(int itemNumber, const std::string& name, std::time_t time);

// The number a cell of the number column holds; -1 for an empty text and
// for anything but a decimal number that fits an int.
int ParseItemNumber(std::string_view text);

// The lowest item number that no row of the list uses.
int NextFreeNumber(ItemListControl& list);
