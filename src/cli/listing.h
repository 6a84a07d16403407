#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CardView;

// One item of the folder shown, as ls reports it. Texts are CP932.
struct ListedItem {
    int number = -1;
    std::string name;
    std::string date;
    std::optional<std::filesystem::path> dataFile; // none: the item has no data file
    std::optional<std::uintmax_t> size;
};

// The items of the folder the view shows, in the list's order.
std::vector<ListedItem> ListShownItems(CardView& view);

// One line per item: number, name, date, data file name and size, separated
// by tabs; "-" where an item has no data file.
void WriteItemLines(const std::vector<ListedItem>& items, std::ostream& out);
// A JSON array of objects with the keys number, name, date, dataFile and size
// (null where an item has no data file).
void WriteItemJson(const std::vector<ListedItem>& items, std::ostream& out);
