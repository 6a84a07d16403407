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
#include "platform/platform.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

namespace {

// The records of each MGR file, by its index.
using RecordsByFile = std::map<int, std::span<const ItemRecord>>;

bool HasMgrSlot(const ItemRecord& record)
{
    return record.number >= 0 && record.number < kFolderItemLimit;
}

// The paths of the files, in their order; nothing when any of them has none.
std::vector<std::filesystem::path> MgrPathsOf(const CFolderDef& folder, const RecordsByFile& files)
{
    std::vector<std::filesystem::path> paths;
    paths.reserve(files.size());
    for (const auto& file : files) {
        paths.push_back(folder.GetMgrFilePath(file.first));
        if (paths.back().empty()) {
            return {};
        }
    }
    return paths;
}

struct FolderWrite {
    const CFolderDef& folder;
    MgrBackups& backups;
    KnownMgrFiles& known;
    platform::RenameSyncs& syncs;
    const StreamFilter& filter;
};

// Replaces the card's file only when it does not already hold the image,
// and only once the folder's files are safely copied.
bool WriteChanged(CMgrFile& file, int index, const std::filesystem::path& path, const FolderWrite& write)
{
    const MgrImageDigest digest = DigestOf(file.GetImage());
    const auto known = write.known.digests.find(index);
    const bool differsFromKnown = known != write.known.digests.end() && known->second != digest;
    const CardMgrFile onCard = file.CompareWithCard(path, differsFromKnown);
    if (onCard == CardMgrFile::Same && !write.known.unsynced.contains(index)) {
        write.known.digests[index] = digest;
        return true;
    }
    if (write.backups.BeforeReplacing(write.folder, onCard == CardMgrFile::NotWhole)
        && file.Write(path, write.syncs, write.filter)) {
        write.known.digests[index] = digest;
        write.known.unsynced.erase(index);
        return true;
    }
    // A replace that failed half way may have left either file.
    write.known.digests.erase(index);
    return false;
}

} // namespace

FolderCommitResult WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                                    const std::set<int>& formerFiles, MgrBackups& backups, const StreamFilter& filter)
{
    KnownMgrFiles unknown;
    return WriteFolderItems(folder, std::move(records), formerFiles, backups, unknown, filter);
}

FolderCommitResult WriteFolderItems(const CFolderDef& folder, std::vector<ItemRecord> records,
                                    const std::set<int>& formerFiles, MgrBackups& backups, KnownMgrFiles& known,
                                    const StreamFilter& filter)
{
    // The list usually comes whole and in order: the checks spare the copies that partition and sort make.
    if (!std::all_of(records.begin(), records.end(), HasMgrSlot)) {
        const auto unplaceable = std::stable_partition(records.begin(), records.end(), HasMgrSlot);
        WriteLog(Text(SystemText::ItemNumberOutOfRange) + NativePathToCp932Lossy(folder.GetFolderPath()));
        records.erase(unplaceable, records.end());
    }
    const auto byNumber = [](const ItemRecord& a, const ItemRecord& b) { return a.number < b.number; };
    if (!std::is_sorted(records.begin(), records.end(), byNumber)) {
        std::stable_sort(records.begin(), records.end(), byNumber);
    }

    // File 0 is written even when empty: the phone and the next fill look for it first.
    RecordsByFile recordsByFile{{0, {}}};
    for (const int index : formerFiles) {
        recordsByFile[index];
    }
    // Sorted by number, the records of one file lie side by side.
    for (auto first = records.begin(); first != records.end();) {
        const int index = first->number / kMgrSlotCount;
        const auto last = std::find_if(first, records.end(),
                                       [&](const ItemRecord& record) { return record.number / kMgrSlotCount != index; });
        recordsByFile[index] = std::span<const ItemRecord>(first, last);
        first = last;
    }

    FolderCommitResult result;
    const std::vector<std::filesystem::path> mgrPaths = MgrPathsOf(folder, recordsByFile);
    if (mgrPaths.empty()) {
        WriteLog(Text(SystemText::MgrPathUnusable) + folder.LogName());
        result.filesWithRecords = formerFiles;
        result.written = false;
        return result;
    }
    const std::filesystem::path folderPath = folder.GetFolderPath();
    const std::filesystem::path stagingPath = folderPath / kMgrStagingFileName;
    // A file the phone wrote in another case than the definition's is replaced under its own name.
    std::vector<std::filesystem::path> wanted = mgrPaths;
    wanted.push_back(stagingPath);
    CardFolderNames names(folderPath, wanted);
    platform::ForEachFolderEntry(folderPath, [&](const platform::FolderEntry& entry) {
        names.Add(entry.Name());
        return true;
    });
    if (names.Holds(stagingPath)) {
        RemoveMgrStagingLeftover(folderPath);
    }
    platform::RenameSyncs syncs;
    const FolderWrite write{folder, backups, known, syncs, filter};
    auto mgrPath = mgrPaths.begin();
    for (const auto& [index, fileRecords] : recordsByFile) {
        CMgrFile file = CMgrFile::CreateFresh(index, folder.m_header);
        for (const ItemRecord& record : fileRecords) {
            const int slot = record.number % kMgrSlotCount;
            file.SetInUse(slot);
            file.SetName(slot, record.name, folder.m_maxNameLength);
        }
        const bool written = WriteChanged(file, index, names.Find(*mgrPath++), write);
        // A file left as it was may still hold rows that a later commit must empty.
        if (!fileRecords.empty() || (!written && formerFiles.contains(index))) {
            result.filesWithRecords.insert(index);
        }
        result.written = result.written && written;
    }
    if (!SyncMgrFolders(syncs, folderPath)) {
        // Every file replaced may show its old bytes again after a power cut.
        known.digests.clear();
        for (const auto& entry : recordsByFile) {
            known.unsynced.insert(entry.first);
        }
        result.written = false;
        result.filesWithRecords.insert(formerFiles.begin(), formerFiles.end());
    }
    return result;
}
