/*
 * Works out how much card space a transfer needs. MgrWritesFor turns the numbers of the copies
 * into counts of MGR files to create and to replace, and BytesOnCard adds these to the copies' own
 * sizes, so the copies must be numbered first.
 */
#include "ops/transfer_room.h"

#include "card/card_folder_names.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/file_tests.h"

#include <set>

std::optional<MgrWrites> MgrWritesFor(const std::vector<PlannedCopy>& copies, const CFolderDef& folder,
                                      bool otherChanges)
{
    std::set<int> changed;
    for (const PlannedCopy& copy : copies) {
        changed.insert(copy.number / kMgrSlotCount);
    }
    const CardFolderNames names(folder.GetFolderPath());
    MgrWrites writes;
    std::set<int> written = changed;
    // File 0 counts only if missing; when it is there and no copy falls into it, it adds to
    // neither count.
    written.insert(0);
    for (const int index : written) {
        const std::filesystem::path path = folder.GetMgrFilePath(index);
        if (path.empty()) {
            return std::nullopt;
        }
        if (!PathExists(names.Find(path))) {
            ++writes.created;
        } else if (changed.contains(index)) {
            ++writes.replaced;
        }
    }
    // Renames and deletions not yet written replace files the card has.
    if (otherChanges && writes.replaced == 0) {
        writes.replaced = 1;
    }
    return writes;
}

std::uint64_t BytesOnCard(const std::vector<PlannedCopy>& copies, const MgrWrites& mgrWrites,
                          std::uint32_t clusterSize)
{
    const std::uint64_t cluster = clusterSize == 0 ? 1 : clusterSize;
    // Rounds up to whole clusters: with 4096, 1 byte takes 4096, 4097 bytes take 8192 and an empty
    // file takes 0.
    const auto clustered = [cluster](std::uint64_t bytes) { return (bytes + cluster - 1) / cluster * cluster; };
    std::uint64_t total = 0;
    for (const PlannedCopy& copy : copies) {
        total += clustered(copy.size);
    }
    const std::size_t stagedAtOnce = mgrWrites.replaced == 0 ? 0 : 1;
    return total + (mgrWrites.created + stagedAtOnce) * clustered(kMgrImageSize);
}
