#include "ops/folder_reading.h"

#include "card/card_items.h"

FolderReading ReadFolderItems(const CFolderDef& folder, std::map<int, MgrImageDigest>* digestsRead)
{
    FolderReading reading;
    const CardItemReading read(folder, IncompleteMgrFile::UseWhatWasRead);
    // Room for every slot of the MGR files found, made at once: a list of
    // thousands grown row by row would be moved over and over, and room the
    // rows do not fill is never touched.
    reading.items.reserve(read.MostItems());
    reading.whole = read.ForEachItem([&](CardItem&& item) {
        const int mgrFile = item.number / kMgrSlotCount;
        // Items come in ascending number, so each MGR file's come together.
        if (reading.mgrFilesWithRows.empty() || *reading.mgrFilesWithRows.rbegin() != mgrFile) {
            reading.mgrFilesWithRows.insert(reading.mgrFilesWithRows.end(), mgrFile);
        }
        reading.items.emplace_back(item.number, std::move(item.name), item.times, std::move(item.dataFile), false, item.size);
    }, digestsRead);
    return reading;
}
