#include "card/folder_commit.h"

#include "card/card_folder_names.h"
#include "card/mgr_backups.h"
#include "card/mgr_file.h"
#include "card/mgr_image.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"

#include <algorithm>
#include <map>

namespace {

bool HasMgrSlot(const ItemRecord& record)
{
    return record.number >= 0 && record.number < kFolderItemLimit;
}

bool HasUsableMgrPaths(const CFolderDef& folder, const std::map<int, std::vector<const ItemRecord*>>& files)
{
    return std::all_of(files.begin(), files.end(),
                       [&](const auto& file) { return !folder.GetMgrFilePath(file.first).empty(); });
}

// Replaces the card's file only when it does not already hold the image,
// and only once the folder's files are safely copied.
bool WriteChanged(CMgrFile& file, const std::filesystem::path& path, const CFolderDef& folder, MgrBackups& backups,
                  const StreamFilter& filter)
{
    const CardMgrFile onCard = file.CompareWithCard(path);
    if (onCard == CardMgrFile::Same) {
        return true;
    }
    return backups.BeforeReplacing(folder, onCard == CardMgrFile::NotWhole) && file.Write(path, filter);
}

} // namespace

FolderCommitResult WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                                    const std::set<int>& formerFiles, MgrBackups& backups, const StreamFilter& filter)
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

    FolderCommitResult result;
    if (!HasUsableMgrPaths(folder, recordsByFile)) {
        WriteLog(Text(SystemText::MgrPathUnusable) + folder.LogName());
        result.filesWithRecords = formerFiles;
        result.written = false;
        return result;
    }
    RemoveMgrStagingLeftover(folder.GetFolderPath());
    // A file the phone wrote in another case than the definition's is replaced under its own name.
    const CardFolderNames names(folder.GetFolderPath());
    for (const auto& [index, fileRecords] : recordsByFile) {
        CMgrFile file = CMgrFile::CreateFresh(index, folder.m_header);
        for (const ItemRecord* record : fileRecords) {
            const int slot = record->number % kMgrSlotCount;
            file.SetInUse(slot);
            file.SetName(slot, record->name, folder.m_maxNameLength);
        }
        const bool written = WriteChanged(file, names.Find(folder.GetMgrFilePath(index)), folder, backups, filter);
        // A file left as it was may still hold rows that a later commit must empty.
        if (!fileRecords.empty() || (!written && formerFiles.contains(index))) {
            result.filesWithRecords.insert(index);
        }
        result.written = result.written && written;
    }
    return result;
}
