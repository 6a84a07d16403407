#pragma once

#include "card/item_data_file.h"
#include "card/mgr_image.h"
#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CFolderDef;

// One in-use entry of a folder's MGR files with its data file and that
// file's times (no data file and all times 0 when it is missing).
struct CardItem {
    int number = 0;
    std::string name;
    platform::FileTimes times;
    ItemDataFile dataFile;
    // The data file's size in bytes; 0 when it is missing.
    std::uintmax_t size = 0;
};

// What a reader does with an MGR file that did not load completely: leave its
// entries out, or take those of the part that was read (the item list and the
// folder tree, so no name that could be read is lost from view).
enum class IncompleteMgrFile { Skip, UseWhatWasRead };

// Reads the in-use entries of the folder's MGR files from index 0 up to the
// first missing file, in ascending item number; each call of onBatch gets
// the items of one MGR file. False when an MGR file did not load completely.
// imagesRead, when given, gets the image of each MGR file that loaded whole.
bool ReadCardItems(const CFolderDef& folder, IncompleteMgrFile incomplete,
                   const std::function<void(std::vector<CardItem>&&)>& onBatch,
                   std::map<int, MgrImage>* imagesRead = nullptr);
