#include "ops/undo.h"

#include "card/data_file_index.h"
#include "card/folder_commit.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/copy_progress.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/free_item_numbers.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/item_texts.h"
#include "ops/trash.h"
#include "ops/user_folder_list.h"
#include "platform/platform.h"

#include <system_error>

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// One file to put back, and whose it is: an item's (its index in the entry) or an other file's.
struct PlannedCopy {
    CopyRequest request;
    std::optional<std::size_t> item;
    std::size_t otherFile = 0;
};

std::vector<CopyOutcome> CopyToCard(AppState& state, Interaction& ui, const std::vector<PlannedCopy>& copies)
{
    std::vector<CopyRequest> requests;
    for (const PlannedCopy& copy : copies) {
        requests.push_back(copy.request);
    }
    const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::UndoProgressTitle));
    return CopyFiles(requests, *progress, [&state] { return !state.cardClaim.WriteRefusal(); });
}

// The name the item's data file gets under the number: its own under its own number.
fs::path DataFileFor(const CFolderDef& folder, const TrashedItem& item, int number)
{
    if (number == item.number) {
        return folder.GetFolderPath() / item.fileName;
    }
    std::string extension = NativePathToCp932Lossy(item.fileName.extension());
    return folder.GetDataFilePath(extension.empty() ? extension : extension.substr(1), number);
}

// The copy keeps the date the list showed, which gives the phone's order.
platform::FileTimes KeepDate(const fs::path& file, const platform::FileTimes& times)
{
    platform::FileTimesSetter setter(file);
    if (setter.IsOpen()) {
        setter.Set(ListTime(times));
    }
    return platform::GetFileTimes(file).value_or(times);
}

void Fail(Outcome& outcome, const std::string& subject, std::string reason)
{
    WriteLog(Text(SystemText::UndoFailedLog) + subject + " : " + reason);
    outcome.items.push_back({subject, ItemStatus::Failed, std::move(reason)});
}

// Puts the items and other files of a delete or an emptied folder back into
// the folder shown; what could not come back stays in the entry.
void RestoreItems(AppState& state, Interaction& ui, TrashEntry& entry, Outcome& outcome)
{
    const CFolderDef& folder = *state.folderDef;
    FreeItemNumbers free(state.items, DataFileIndex(folder));
    std::vector<int> numbers;
    std::vector<PlannedCopy> copies;
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        const TrashedItem& item = entry.items[i];
        numbers.push_back(free.TakePreferring(item.number));
        if (numbers.back() >= kFolderItemLimit) {
            continue;
        }
        if (!item.stored.empty()) {
            copies.push_back({{entry.location / item.stored, DataFileFor(folder, item, numbers.back())}, i});
        }
    }
    for (std::size_t i = 0; i < entry.otherFiles.size(); ++i) {
        const fs::path destination = folder.GetFolderPath() / entry.otherFiles[i];
        if (!Exists(destination)) {
            copies.push_back({{entry.location / kOtherFilesFolder / entry.otherFiles[i], destination}, std::nullopt, i});
        }
    }
    const std::vector<CopyOutcome> results = CopyToCard(state, ui, copies);
    std::vector<bool> itemBack(entry.items.size(), true);
    std::vector<bool> fileBack(entry.otherFiles.size(), true);
    std::vector<fs::path> destinations(entry.items.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const bool copied = results[i].status == CopyStatus::Copied;
        if (copies[i].item) {
            itemBack[*copies[i].item] = copied;
            destinations[*copies[i].item] = copies[i].request.destination;
        } else {
            fileBack[copies[i].otherFile] = copied;
        }
        if (!copied) {
            Fail(outcome, NativePathToCp932Lossy(copies[i].request.destination), results[i].reason);
        }
    }
    std::vector<FolderItem> restored;
    std::vector<TrashedItem> left;
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        const TrashedItem& item = entry.items[i];
        if (numbers[i] >= kFolderItemLimit) {
            Fail(outcome, item.name, Text(SystemText::UndoFolderFull));
        }
        if (numbers[i] >= kFolderItemLimit || !itemBack[i]) {
            left.push_back(item);
            continue;
        }
        const platform::FileTimes times = item.stored.empty() ? item.times : KeepDate(destinations[i], item.times);
        restored.push_back({numbers[i], item.name, times, ItemDataFile(destinations[i]), false});
        outcome.Done(item.name);
    }
    std::vector<fs::path> filesLeft;
    for (std::size_t i = 0; i < entry.otherFiles.size(); ++i) {
        if (!fileBack[i]) {
            filesLeft.push_back(entry.otherFiles[i]);
        }
    }
    entry.otherFiles = std::move(filesLeft);
    entry.items = std::move(left);
    state.items.Append(std::move(restored));
    state.listChanged = true;
}

// The lowest number no user folder has, on the list or on the card; the user folder's own when it is free.
int FreeUserFolderNumber(const AppState& state, int preferred)
{
    const auto free = [&](int number) {
        const CFolderDef inside(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
        return state.items.Find(number) == nullptr && !inside.Location().empty() && !Exists(inside.Location());
    };
    if (free(preferred)) {
        return preferred;
    }
    int number = 0;
    while (number < kFolderItemLimit && !free(number)) {
        ++number;
    }
    return number;
}

// The MGR files of the user folder as it was: its names go back through a commit instead.
bool IsMgrFileOf(const CFolderDef& folder, const fs::path& relative)
{
    if (std::distance(relative.begin(), relative.end()) != 1) {
        return false;
    }
    for (int index = 0; index < kMgrFileCount; ++index) {
        if (NativePathToCp932Lossy(folder.GetMgrFilePath(index).filename()) == NativePathToCp932Lossy(relative)) {
            return true;
        }
    }
    return false;
}

// Copies the kept files of a user folder into the new one, and writes its names into its MGR files.
std::optional<std::string> FillUserFolder(AppState& state, Interaction& ui, const TrashEntry& entry,
                                          const TrashedItem& item, const CFolderDef& inside)
{
    const CFolderDef former(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, item.number);
    const fs::path stored = entry.location / item.stored;
    const fs::path folder = inside.GetFolderPath();
    std::error_code error;
    std::vector<PlannedCopy> copies;
    for (fs::recursive_directory_iterator file(stored, error), end; !error && file != end; file.increment(error)) {
        const fs::path relative = file->path().lexically_relative(stored);
        std::error_code kindError;
        if (file->is_directory(kindError)) {
            fs::create_directories(folder / relative, error);
        } else if (!IsMgrFileOf(former, relative)) {
            copies.push_back({{file->path(), folder / relative}, std::nullopt});
        }
    }
    if (error) {
        return SystemErrorReason(error);
    }
    for (const CopyOutcome& result : CopyToCard(state, ui, copies)) {
        if (result.status != CopyStatus::Copied) {
            return result.reason;
        }
    }
    std::vector<ItemRecord> records;
    for (const auto& [number, name] : item.inside) {
        records.push_back({number, name});
    }
    if (!records.empty() && !WriteFolderItems(inside, std::move(records), {}, state.mgrBackups).written) {
        return Text(SystemText::UndoNamesNotWritten);
    }
    return std::nullopt;
}

// Makes the user folder anew under the number and puts its files and names back; the reason when it fails.
std::optional<std::string> RestoreUserFolder(AppState& state, Interaction& ui, const TrashEntry& entry,
                                             const TrashedItem& item, int number)
{
    const CFolderDef inside(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
    const fs::path folder = inside.GetFolderPath();
    std::error_code error;
    if (folder.empty() || !fs::create_directory(folder, error)) {
        return SystemErrorReason(error ? error.value() : platform::AlreadyExistsErrorCode());
    }
    std::optional<std::string> reason = FillUserFolder(state, ui, entry, item, inside);
    if (reason) {
        // A folder half put back would be one the card does not register; it was made just now, and goes again.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return reason;
}

void RestoreUserFolders(AppState& state, Interaction& ui, TrashEntry& entry, Outcome& outcome)
{
    std::vector<TrashedItem> left;
    for (const TrashedItem& item : entry.items) {
        const int number = FreeUserFolderNumber(state, item.number);
        std::optional<std::string> reason =
            number < kFolderItemLimit ? RestoreUserFolder(state, ui, entry, item, number)
                                      : std::optional<std::string>(Text(SystemText::UndoFolderFull));
        if (reason) {
            Fail(outcome, item.name, std::move(*reason));
            left.push_back(item);
            continue;
        }
        state.items.Append({{number, item.name, item.times, {}, false}});
        state.listChanged = true;
        outcome.Done(item.name);
    }
    entry.items = std::move(left);
    TreeFollowsUserFolderList(state);
}

void RestoreNames(AppState& state, TrashEntry& entry, Outcome& outcome)
{
    for (const TrashedItem& item : entry.items) {
        if (FolderItem* shown = state.items.Find(item.number)) {
            shown->name = item.name;
            state.listChanged = true;
            outcome.Done(item.name);
        }
    }
    // A renamed item deleted since has no name to take back.
    entry.items.clear();
    TreeFollowsUserFolderList(state);
}

// The folder the entry was taken from, shown; false when it cannot be.
bool ShowFolderOf(AppState& state, Interaction& ui, const TrashEntry& entry, Outcome& outcome)
{
    if (!state.modelDef || !state.tree.Shows(entry.folder)) {
        outcome.Refuse(Text(SystemText::UndoFolderGone) + entry.folderName);
        return false;
    }
    if (state.tree.selected != entry.folder || !state.folderDef) {
        outcome.Merge(ChangeFolder(state, ui, entry.folder));
    }
    return state.tree.selected == entry.folder && state.folderDef && !RefuseOnDamagedFolder(state, outcome);
}

} // namespace

bool CanUndo(const AppState& state)
{
    return state.trash.HasEntry(state.card.path);
}

Outcome UndoRemoval(AppState& state, Interaction& ui, std::optional<unsigned long> id)
{
    Outcome outcome;
    std::optional<TrashEntry> entry = state.trash.Find(state.card.path, id);
    if (!entry) {
        outcome.Refuse(Text(id ? SystemText::NoSuchTrashEntry : SystemText::NothingToUndo));
        return outcome;
    }
    if (!ShowFolderOf(state, ui, *entry, outcome)) {
        return outcome;
    }
    switch (entry->kind) {
    case TrashKind::Delete:
    case TrashKind::InitFolder:
        RestoreItems(state, ui, *entry, outcome);
        break;
    case TrashKind::UserFolderDelete:
        RestoreUserFolders(state, ui, *entry, outcome);
        break;
    case TrashKind::Rename:
        RestoreNames(state, *entry, outcome);
        break;
    }
    // Read again once written, so the items stand in number order as the card has them.
    if (CommitItemList(state)) {
        outcome.Merge(FillItemList(state));
    }
    if (entry->items.empty() && entry->otherFiles.empty()) {
        state.trash.Discard(*entry);
    } else {
        state.trash.WriteIndex(*entry);
    }
    UpdateFreeSpace(state);
    return outcome;
}
