#pragma once

#include <set>
#include <string>
#include <vector>

class CFolderDef;

// What a commit keeps of one row of the item list.
struct ItemRecord {
    int number = 0;
    std::string name;
};

// Rebuilds the folder's MGR files from the records: every file that holds a
// record is written from scratch, the file with index 0 always. Every file of
// formerFiles that now holds no record is written empty, so entries deleted
// from the list do not come back and the chain of files stays unbroken.
// Records numbered outside 0 to 9999 have no MGR slot; they are left out
// with one log line. Returns the indexes of the files that now hold records.
std::set<int> WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                               const std::set<int>& formerFiles);
