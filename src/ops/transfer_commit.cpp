#include "ops/transfer_commit.h"

#include "card/card_folder_names.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/file_tests.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/item_list_sync.h"
#include "platform/platform.h"

#include <set>

namespace {

// What the card holds decides: a commit that failed may still have written
// some of the folder's MGR files.
bool RegisteredOnCard(const CFolderDef& folder, int number)
{
    const int index = number / kMgrSlotCount;
    const std::filesystem::path path = CardFolderNames(folder.GetFolderPath()).Find(folder.GetMgrFilePath(index));
    if (path.empty() || !PathExists(path)) {
        return false;
    }
    const CMgrFile file = CMgrFile::Load(path, index);
    return file.IsLoaded() && file.IsInUse(number % kMgrSlotCount);
}

} // namespace

std::vector<std::filesystem::path> RegisterArrivedFiles(AppState& state, std::vector<ArrivedFile> arrived,
                                                        FailureSummary& left, const StreamFilter& filter)
{
    std::vector<std::filesystem::path> registered;
    if (arrived.empty()) {
        return registered;
    }
    std::vector<FolderItem> items;
    items.reserve(arrived.size());
    for (const ArrivedFile& file : arrived) {
        items.push_back(file.item);
    }
    state.items.Append(std::move(items));
    state.listChanged = true;
    const bool written = CommitItemList(state, filter);

    std::set<int> takenBack;
    for (const ArrivedFile& file : arrived) {
        if (written || RegisteredOnCard(*state.folderDef, file.item.number)) {
            registered.push_back(file.source);
        } else if (platform::RemoveFile(file.item.dataFile)) {
            takenBack.insert(file.item.number);
            left.Add(file.source, Text(SystemText::TransferTakenBack));
        } else {
            const std::string reason = SystemErrorReason(platform::LastErrorCode());
            left.Add(file.source, Text(SystemText::TransferNotTakenBack) + reason);
        }
    }
    state.items.Remove(takenBack);
    return registered;
}
