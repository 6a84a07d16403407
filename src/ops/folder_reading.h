#pragma once

#include "card/mgr_image.h"
#include "ops/folder_item.h"

#include <map>
#include <set>
#include <vector>

class CFolderDef;

// What the item list is made from: the items of a card folder's MGR files,
// each with its data file, and the MGR files that hold them.
struct FolderReading {
    std::vector<FolderItem> items;
    std::set<int> mgrFilesWithRows;
    // False when an MGR file did not load completely; what could be read of it is kept.
    bool whole = true;
};

// digestsRead, when given, gets the digest of each MGR file that loaded whole.
FolderReading ReadFolderItems(const CFolderDef& folder, std::map<int, MgrImageDigest>* digestsRead = nullptr);
