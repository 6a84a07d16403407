#include "ops/folder_reading.h"

#include "card/card_items.h"

FolderReading ReadFolderItems(const CFolderDef& folder, std::map<int, MgrImage>* imagesRead)
{
    FolderReading reading;
    std::vector<std::vector<CardItem>> batches;
    std::size_t itemCount = 0;
    reading.whole = ReadCardItems(folder, IncompleteMgrFile::UseWhatWasRead, [&](std::vector<CardItem>&& batch) {
        itemCount += batch.size();
        batches.push_back(std::move(batch));
    }, imagesRead);
    // Made once the count is known: a list of thousands grown row by row
    // would be moved over and over.
    reading.items.reserve(itemCount);
    for (std::vector<CardItem>& batch : batches) {
        // A batch is the items of one MGR file.
        if (!batch.empty()) {
            reading.mgrFilesWithRows.insert(batch.front().number / kMgrSlotCount);
        }
        for (CardItem& read : batch) {
            reading.items.emplace_back(read.number, std::move(read.name), read.times, std::move(read.dataFile), false, read.size);
        }
    }
    return reading;
}
