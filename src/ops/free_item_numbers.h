#pragma once

#include <vector>

class DataFileIndex;
class FolderItems;

// The item numbers a transfer may give, lowest first. A number is free when
// no item has it and no file of the folder is named for it: a data
// file without a row (an item whose MGR file is damaged, or one the phone
// wrote) must never be replaced by a copy.
class FreeItemNumbers {
public:
    FreeItemNumbers(const FolderItems& items, const DataFileIndex& folderFiles);

    // The lowest free number, which is then no longer free; kFolderItemLimit
    // or more once the folder is full.
    int Take();
    // The number when it is free, else the lowest free one; taken either way.
    int TakePreferring(int number);

private:
    std::vector<bool> m_used;
    int m_next = 0;
};
