#include "ops/delete_items.h"

#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/folder_removal.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/removal_trash.h"
#include "ops/user_folder_list.h"
#include "platform/platform.h"

#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

void LogDeleteFailure(const fs::path& path)
{
    WriteLog(Text(SystemText::FileDeleteFailed) + NativePathToCp932Lossy(path));
}

// True when the path is the folder itself or lies inside it.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// A user folder whose pattern names the card itself, or a folder holding the
// model's folders, would take every item of the card with it.
bool HoldsOtherFolders(const AppState& state, const fs::path& userFolder, const fs::path& cardRoot)
{
    if (userFolder.empty() || IsWithin(cardRoot, userFolder)) {
        return true;
    }
    for (const std::string& section : state.modelDef->sectionNames) {
        const fs::path folder = CFolderDef(*state.modelDef, section, cardRoot, -1).Location();
        if (!folder.empty() && IsWithin(folder, userFolder)) {
            return true;
        }
    }
    return false;
}

// Why an item is still there: a failure, or the user's cancel.
struct Kept {
    ItemStatus status = ItemStatus::Failed;
    std::string reason;
};

std::optional<Kept> DeleteEntry(const fs::path& path)
{
    if (platform::RemoveFile(path)) {
        return std::nullopt;
    }
    const int errorCode = platform::LastErrorCode();
    LogDeleteFailure(path);
    return Exists(path) ? std::optional<Kept>({ItemStatus::Failed, SystemErrorReason(errorCode)}) : std::nullopt;
}

// Where the user folder a delete removes is: a user folder that is a link is
// no folder of its own to use, but it goes as the link itself; the folder it
// points to stays.
fs::path UserFolderToRemove(const AppState& state, int number)
{
    const CFolderDef inside(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
    const fs::path link = inside.Location();
    return platform::EntryKindOf(link) == platform::EntryKind::Link ? link : inside.GetFolderPath();
}

std::optional<Kept> DeleteUserFolder(AppState& state, Interaction& ui, int number)
{
    const fs::path cardRoot = state.card.path;
    const fs::path folder = UserFolderToRemove(state, number);
    if (HoldsOtherFolders(state, folder, cardRoot)) {
        const std::string text = Text(SystemText::UserFolderHoldsOthers) + NativePathToCp932Lossy(folder);
        WriteLog(text);
        return Kept{ItemStatus::Failed, text};
    }
    // A registered folder the card no longer has is gone already; only its entry is left to remove.
    if (!Exists(folder)) {
        return std::nullopt;
    }
    FolderRemoval removal;
    {
        const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::FolderRemovalTitle));
        removal = RemoveFolderTree(folder, *progress);
    }
    if (removal.removed) {
        return std::nullopt;
    }
    if (removal.reason.empty()) {
        return Kept{ItemStatus::Skipped, Text(SystemText::DeleteCancelled)};
    }
    LogDeleteFailure(removal.stoppedAt);
    WriteLog(removal.reason);
    return Kept{ItemStatus::Failed, removal.reason};
}

// The folder's entries as the system lists them, folders too.
std::vector<fs::path> FolderEntries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
    }
    return entries;
}

} // namespace

Outcome DeleteItems(AppState& state, Interaction& ui, const std::vector<int>& numbers)
{
    Outcome outcome;
    FailureSummary kept{std::string()};
    if (state.folderDef && state.modelDef && !RefuseOnDamagedFolder(state, outcome)) {
        const bool userFolders = ShowsUserFolderList(state);
        // One listing of the folder for all items, not one per item.
        const DataFileIndex dataFiles(*state.folderDef);
        // A folder that would take others along is refused below, and kept out of the trash.
        const auto folderToKeep = [&state](int number) {
            const fs::path folder = UserFolderToRemove(state, number);
            return HoldsOtherFolders(state, folder, state.card.path) ? fs::path() : folder;
        };
        TrashDraft draft = userFolders ? DraftForUserFolders(state, numbers, folderToKeep)
                                       : DraftForItems(state, dataFiles, numbers);
        const TrashAnswer answer = KeepInTrash(state, ui, draft);
        if (answer == TrashAnswer::Stop) {
            outcome.Refuse(Text(SystemText::NothingDeleted));
            return outcome;
        }
        std::set<int> gone;
        for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
            const FolderItem* item = state.items.Find(*number);
            if (item == nullptr) {
                continue;
            }
            const std::optional<Kept> left =
                userFolders ? DeleteUserFolder(state, ui, *number) : DeleteEntry(dataFiles.Find(*number));
            if (left && left->status == ItemStatus::Skipped) {
                kept.Skip(item->name, left->reason);
            } else if (left) {
                kept.AddLoggedElsewhere(item->name, left->reason);
            } else {
                outcome.Done(item->name);
                gone.insert(*number);
            }
        }
        if (!gone.empty()) {
            state.items.Remove(gone);
            state.listChanged = true;
            TreeFollowsUserFolderList(state);
        }
        if (answer == TrashAnswer::Kept) {
            SettleTrash(
                state, draft.entry, [&](const TrashedItem& item) { return gone.contains(item.number); },
                [](const fs::path&) { return false; }, outcome);
        }
    }
    UpdateFreeSpace(state);
    kept.ReportTo(outcome, Text(SystemText::DeleteFailuresHeader));
    return outcome;
}

Outcome InitFolder(AppState& state, Interaction& ui)
{
    Outcome outcome;
    const fs::path folder = state.folderDef ? state.folderDef->GetFolderPath() : fs::path();
    TrashDraft draft = DraftForFolder(state);
    const TrashAnswer answer = folder.empty() ? TrashAnswer::NoTrash : KeepInTrash(state, ui, draft);
    if (answer == TrashAnswer::Stop) {
        outcome.Refuse(Text(SystemText::NothingDeleted));
        return outcome;
    }
    state.items.Clear();
    if (!folder.empty()) {
        // Every MGR file: a read-only one past the tenth would stop the deletion halfway.
        for (int index = 0; index < kMgrFileCount; ++index) {
            const fs::path mgr = state.folderDef->GetMgrFilePath(index);
            if (mgr.empty() || !Exists(mgr)) {
                break;
            }
            platform::MakeFileNormal(mgr);
        }
        FailureSummary kept{std::string()};
        for (const fs::path& entry : FolderEntries(folder)) {
            if (!platform::RemoveFile(entry)) {
                const int errorCode = platform::LastErrorCode();
                LogDeleteFailure(entry);
                LogSystemError(errorCode);
                kept.AddLoggedElsewhere(NativePathToCp932Lossy(entry), SystemErrorReason(errorCode));
                break;
            }
        }
        kept.ReportTo(outcome, Text(SystemText::DeleteFailuresHeader));
    }
    if (answer == TrashAnswer::Kept) {
        SettleTrash(
            state, draft.entry,
            [&](const TrashedItem& item) { return item.fileName.empty() || !Exists(folder / item.fileName); },
            [&](const fs::path& name) { return !Exists(folder / name); }, outcome);
    }
    UpdateFreeSpace(state);
    return outcome;
}
