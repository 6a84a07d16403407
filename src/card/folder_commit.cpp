#include "card/folder_commit.h"

#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kItemNumberLimit = kMgrSlotCount * 100;

bool HasMgrSlot(const ItemRecord& record)
{
    return record.number >= 0 && record.number < kItemNumberLimit;
}

} // namespace

std::set<int> WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                               const std::set<int>& formerFiles)
{
    const auto unplaceable = std::stable_partition(records.begin(), records.end(), HasMgrSlot);
    if (unplaceable != records.end()) {
        WriteLog(Text(SystemText::ItemNumberOutOfRange) + NativePathToCp932Lossy(folder.GetFolderPath()));
        records.erase(unplaceable, records.end());
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const ItemRecord& a, const ItemRecord& b) { return a.number < b.number; });

    // File 0 is written even when empty: the phone and the next fill look for it first.
    std::map<int, std::vector<const ItemRecord*>> recordsByFile{{0, {}}};
    for (const int index : formerFiles) {
        recordsByFile[index];
    }
    for (const ItemRecord& record : records) {
        recordsByFile[record.number / kMgrSlotCount].push_back(&record);
    }

    std::set<int> holdingRecords;
    for (const auto& [index, fileRecords] : recordsByFile) {
        CMgrFile file = CMgrFile::CreateFresh(index, folder.m_header);
        for (const ItemRecord* record : fileRecords) {
            const int slot = record->number % kMgrSlotCount;
            file.SetInUse(slot);
            file.SetName(slot, record->name, folder.m_maxNameLength);
        }
        // A failed write is in the log; the list stays as the user left it.
        file.Write(folder.GetMgrFilePath(index));
        if (!fileRecords.empty()) {
            holdingRecords.insert(index);
        }
    }
    return holdingRecords;
}
