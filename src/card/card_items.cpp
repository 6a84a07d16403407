#include "card/card_items.h"

#include "card/card_folder_names.h"
#include "card/data_file_index.h"
#include "card/mgr_file.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/file_tests.h"

bool ReadCardItems(const CFolderDef& folder, IncompleteMgrFile incomplete,
                   const std::function<void(std::vector<CardItem>&&)>& onBatch, std::map<int, MgrImage>* imagesRead)
{
    // Names are asked for only up to the first one the pattern cannot make: that one ends the
    // folder as a missing file does, and asking further would log failures for files never read.
    const std::vector<std::filesystem::path> mgrPaths = folder.GetMgrFilePaths(kMgrFileCount);
    // One reading of the folder gives both the data files and the MGR files' names.
    CardFolderNames names(folder.GetFolderPath(), mgrPaths);
    const DataFileIndex dataFiles(folder, [&](platform::NativeName name) { names.Add(name); });
    bool whole = true;
    for (int index = 0; index < static_cast<int>(mgrPaths.size()); ++index) {
        const std::filesystem::path mgrPath = names.Find(mgrPaths[static_cast<std::size_t>(index)]);
        // The phone keeps MGR files contiguous from 0; files behind a gap are not its own.
        if (!PathExists(mgrPath)) {
            break;
        }
        const CMgrFile mgr = CMgrFile::Load(mgrPath, index);
        whole = whole && mgr.IsLoaded();
        if (imagesRead != nullptr && mgr.IsLoaded()) {
            imagesRead->insert_or_assign(index, mgr.GetImage());
        }
        if (!mgr.IsLoaded() && incomplete == IncompleteMgrFile::Skip) {
            continue;
        }
        std::vector<CardItem> batch;
        batch.reserve(kMgrSlotCount);
        for (int slot = 0; slot < kMgrSlotCount; ++slot) {
            if (!mgr.IsInUse(slot)) {
                continue;
            }
            CardItem& item = batch.emplace_back();
            item.number = index * kMgrSlotCount + slot;
            item.name = mgr.GetName(slot);
            // A missing data file shows as the time 0.
            item.times = dataFiles.TimesOf(item.number).value_or(platform::FileTimes{});
            item.dataFile = dataFiles.DataFileOf(item.number);
            item.size = dataFiles.SizeOf(item.number);
        }
        onBatch(std::move(batch));
    }
    return whole;
}
