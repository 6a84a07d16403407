#pragma once

#include "card/data_file_index.h"
#include "card/item_data_file.h"
#include "card/mgr_image.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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

// One reading of a card folder: its listing, which tells its data files and
// which MGR files it holds from index 0 up to the first missing one; the MGR
// files themselves are read one at a time as their items are handed out, so
// that no more than one image is held. The folder must outlive the reading.
class CardItemReading {
public:
    CardItemReading(const CFolderDef& folder, IncompleteMgrFile incomplete);

    // The most items ForEachItem can hand out: every slot of each MGR file found.
    std::size_t MostItems() const;
    // Hands out the in-use entries in ascending item number. digestsRead,
    // when given, gets the digest of each MGR file that loaded whole. False when
    // an MGR file did not load completely.
    bool ForEachItem(const std::function<void(CardItem&&)>& onItem,
                     std::map<int, MgrImageDigest>* digestsRead = nullptr) const;

private:
    IncompleteMgrFile m_incomplete;
    std::optional<DataFileIndex> m_dataFiles;
    // The MGR files found, by index from 0, as the folder names them.
    std::vector<std::filesystem::path> m_mgrFiles;
};

// The items of a CardItemReading in one call.
bool ReadCardItems(const CFolderDef& folder, IncompleteMgrFile incomplete,
                   const std::function<void(CardItem&&)>& onItem,
                   std::map<int, MgrImageDigest>* digestsRead = nullptr);
