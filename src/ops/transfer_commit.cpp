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

#include <algorithm>
#include <map>
#include <set>

namespace {

// The arrived files whose entries the card's MGR files hold. What the card
// holds decides: a commit that failed may still have written some of them.
std::set<int> RegisteredOnCard(const CFolderDef& folder, const std::vector<ArrivedFile>& arrived)
{
    std::map<int, std::vector<int>> numbersByFile;
    for (const ArrivedFile& file : arrived) {
        numbersByFile[file.item.number / kMgrSlotCount].push_back(file.item.number);
    }
    const CardFolderNames names(folder.GetFolderPath());
    std::set<int> registered;
    for (const auto& [index, numbers] : numbersByFile) {
        const std::filesystem::path path = names.Find(folder.GetMgrFilePath(index));
        if (path.empty() || !PathExists(path)) {
            continue;
        }
        const CMgrFile file = CMgrFile::Load(path, index);
        for (const int number : numbers) {
            if (file.IsLoaded() && file.IsInUse(number % kMgrSlotCount)) {
                registered.insert(number);
            }
        }
    }
    return registered;
}

// The failed commit counted the files of the items taken back as holding
// them; one the card never got would be written empty by the next commit.
void ForgetMgrFilesNeverWritten(AppState& state, const std::set<int>& takenBack)
{
    if (takenBack.empty()) {
        return;
    }
    const CFolderDef& folder = *state.folderDef;
    const CardFolderNames names(folder.GetFolderPath());
    const std::vector<FolderItem>& items = state.items.All();
    for (const int number : takenBack) {
        const int index = number / kMgrSlotCount;
        const bool stillHeld = std::any_of(items.begin(), items.end(), [index](const FolderItem& item) {
            return item.number / kMgrSlotCount == index;
        });
        if (!stillHeld && !PathExists(names.Find(folder.GetMgrFilePath(index)))) {
            state.mgrFilesWithRows.erase(index);
        }
    }
}

} // namespace

std::vector<std::filesystem::path> RegisterArrivedFiles(AppState& state, const std::vector<ArrivedFile>& arrived,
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
    // A card that went away keeps what it got; the items wait with the other
    // changes for that card to come back, and nothing is removed from
    // whatever is at its place now.
    if (written || state.cardClaim.WriteRefusal()) {
        for (const ArrivedFile& file : arrived) {
            registered.push_back(file.source);
        }
        return registered;
    }
    const std::set<int> onCard = RegisteredOnCard(*state.folderDef, arrived);

    std::set<int> takenBack;
    for (const ArrivedFile& file : arrived) {
        if (onCard.contains(file.item.number)) {
            registered.push_back(file.source);
        } else if (platform::RemoveFile(file.item.dataFile.Path())) {
            takenBack.insert(file.item.number);
            left.Add(file.source, Text(SystemText::TransferTakenBack));
        } else {
            const std::string reason = SystemErrorReason(platform::LastErrorCode());
            left.Add(file.source, Text(SystemText::TransferNotTakenBack) + reason);
        }
    }
    state.items.Remove(takenBack);
    ForgetMgrFilesNeverWritten(state, takenBack);
    return registered;
}
