#pragma once

#include "card/item_data_file.h"
#include "platform/platform.h"

#include <cstdint>
#include <string>

// One item of the folder shown: the key every command finds it by, its
// display name as the MGR entry holds it (CP932), and its data file.
struct FolderItem {
    int number = 0;
    std::string name;
    // All 0 when the item has no data file.
    platform::FileTimes times;
    // None when the folder holds no data file for the number.
    ItemDataFile dataFile;
    bool checked = false;
    // The data file's size in bytes as the folder was read; 0 when it has none.
    std::uintmax_t size = 0;

    bool operator==(const FolderItem&) const = default;
};

// The list's columns, in their order on screen.
enum class ItemColumn { Name, Number, Date, Size };
inline constexpr int kItemColumnCount = 4;
