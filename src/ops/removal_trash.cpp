/*
 * Keeps a copy of what a removal is about to take from the card, so that it can be undone. A
 * DraftFor function first plans the entry without copying anything, then KeepInTrash copies the
 * planned files and writes the index. The removal itself is the caller's and comes next;
 * SettleTrash afterwards cuts the entry down to what really went. KeepFormerNames is the short
 * form for a rename, where an index without file copies is enough.
 */
#include "ops/removal_trash.h"

#include "card/card_folder_names.h"
#include "card/card_items.h"
#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/copy_progress.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/interaction.h"
#include "ops/outcome.h"
#include "ops/trash.h"
#include "platform/platform.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace {

namespace fs = std::filesystem;

TrashEntry EntryFor(const AppState& state, TrashKind kind)
{
    TrashEntry entry;
    entry.kind = kind;
    entry.folder = state.tree.selected.value_or(FolderRef{});
    const UserFolder* user = entry.folder.userFolder ? state.tree.FindUserFolder(*entry.folder.userFolder) : nullptr;
    // A user folder is recorded under its display name; a folder of another kind, or one the tree
    // does not know, under its section.
    entry.folderName = user != nullptr ? user->name : entry.folder.section;
    return entry;
}

// The empty check comes first because an item may have no data file path at all.
bool IsFile(const fs::path& path)
{
    return !path.empty() && platform::EntryKindOf(path) == platform::EntryKind::File;
}

// Reads the user folder's own items from the card, since state.items lists the user folders and
// not their contents. An incomplete MGR file still gives the items that could be read.
// state.modelDef must be set.
std::vector<std::pair<int, std::string>> ItemsInside(const AppState& state, int number)
{
    std::vector<std::pair<int, std::string>> inside;
    const CFolderDef folder(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
    ReadCardItems(folder, IncompleteMgrFile::UseWhatWasRead, [&](CardItem&& item) {
        inside.emplace_back(item.number, std::move(item.name));
    });
    return inside;
}

// Every regular file below the folder; links, FIFOs and devices are no card data to keep.
void AddFilesBelow(const fs::path& folder, const fs::path& stored, TrashDraft& draft)
{
    std::error_code error;
    // Recorded before the walk, so even an empty folder is made in the entry.
    draft.folders.push_back(stored);
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // With stored as folders/12, the file a/b.dat below the folder is kept as
        // folders/12/a/b.dat.
        const fs::path relative = stored / entry->path().lexically_relative(folder);
        const platform::EntryKind kind = platform::EntryKindOf(entry->path());
        if (kind == platform::EntryKind::File) {
            draft.sources.push_back({entry->path(), relative});
        } else if (kind == platform::EntryKind::Folder) {
            draft.folders.push_back(relative);
        }
    }
}

// Makes the planned folders, then copies all sources in one batch. False as soon as a folder
// cannot be made, or when a copy failed or was cancelled; whatever was written by then stays for
// KeepInTrash to discard.
bool CopyIntoEntry(Interaction& ui, const TrashDraft& draft)
{
    for (const fs::path& folder : draft.folders) {
        std::error_code error;
        fs::create_directories(draft.entry.location / folder, error);
        if (error) {
            return false;
        }
    }
    std::vector<CopyRequest> requests;
    for (const TrashDraft::Source& source : draft.sources) {
        const fs::path destination = draft.entry.location / source.stored;
        std::error_code error;
        fs::create_directories(destination.parent_path(), error);
        if (error) {
            return false;
        }
        requests.push_back({source.file, destination});
    }
    std::vector<CopyOutcome> results;
    {
        // The block ends the progress before KeepInTrash can ask its question.
        const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::TrashProgressTitle));
        results = CopyFiles(requests, *progress);
    }
    // True for a draft without sources, so items that have no data file can still be kept by the
    // index alone.
    return std::all_of(results.begin(), results.end(),
                       [](const CopyOutcome& result) { return result.status == CopyStatus::Copied; });
}

std::uint64_t SourceBytes(const TrashDraft& draft)
{
    std::uint64_t bytes = 0;
    for (const TrashDraft::Source& source : draft.sources) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(source.file, error);
        // A file whose size cannot be read adds 0 instead of failing the sum.
        bytes += error ? 0 : size;
    }
    return bytes;
}

} // namespace

// An item without a regular data file is still listed, with no stored path and no source, so its
// number, name and times are kept. Numbers that are not in the list are passed over.
TrashDraft DraftForItems(const AppState& state, const DataFileIndex& dataFiles, const std::vector<int>& numbers)
{
    TrashDraft draft{EntryFor(state, TrashKind::Delete), {}, {}};
    for (const int number : numbers) {
        const FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        TrashedItem kept{number, item->name, {}, {}, item->times, {}};
        const DataFileIndex::Entry file = dataFiles.EntryFor(number);
        if (file.kind == platform::EntryKind::File) {
            kept.fileName = file.path.filename();
            kept.stored = fs::path(kItemFilesFolder) / kept.fileName;
            draft.sources.push_back({file.path, kept.stored});
        }
        draft.entry.items.push_back(std::move(kept));
    }
    return draft;
}

TrashDraft DraftForUserFolders(const AppState& state, const std::vector<int>& numbers,
                               const std::function<fs::path(int)>& folderOf)
{
    TrashDraft draft{EntryFor(state, TrashKind::UserFolderDelete), {}, {}};
    for (const int number : numbers) {
        const FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        TrashedItem kept{number, item->name, fs::path("folders") / std::to_string(number), {}, item->times, {}};
        const fs::path folder = folderOf(number);
        // When folderOf gives no path, or something other than a folder stands there, the user
        // folder is listed without contents and no file is queued.
        if (!folder.empty() && platform::EntryKindOf(folder) == platform::EntryKind::Folder) {
            kept.inside = ItemsInside(state, number);
            AddFilesBelow(folder, kept.stored, draft);
        }
        draft.entry.items.push_back(std::move(kept));
    }
    return draft;
}

TrashDraft DraftForFolder(const AppState& state)
{
    TrashDraft draft{EntryFor(state, TrashKind::InitFolder), {}, {}};
    if (!state.folderDef) {
        return draft;
    }
    const CFolderDef& folder = *state.folderDef;
    std::set<fs::path> itemFiles;
    for (const FolderItem& item : state.items.All()) {
        TrashedItem kept{item.number, item.name, {}, {}, item.times, {}};
        const fs::path dataFile = item.dataFile.Path();
        if (IsFile(dataFile)) {
            kept.fileName = item.dataFile.FileName();
            kept.stored = fs::path(kItemFilesFolder) / kept.fileName;
            draft.sources.push_back({dataFile, kept.stored});
            // Remembered so that the directory walk below does not queue the same file a second
            // time as an "other" file.
            itemFiles.insert(dataFile);
        }
        draft.entry.items.push_back(std::move(kept));
    }
    const CardFolderNames names(folder.GetFolderPath());
    std::set<fs::path> mgrFiles;
    for (int index = 0; index < kMgrFileCount; ++index) {
        // The walk compares these with the paths it meets on the card, so each MGR path goes
        // through names.Find first.
        mgrFiles.insert(names.Find(folder.GetMgrFilePath(index)));
    }
    std::error_code error;
    // Stays at the folder's top level; subfolders, links and devices fail IsFile and are left out.
    for (fs::directory_iterator entry(folder.GetFolderPath(), error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path name = entry->path().filename();
        if (!IsFile(entry->path()) || itemFiles.contains(entry->path())) {
            continue;
        }
        // The MGR files are kept for the record only: putting the items back writes them anew.
        if (mgrFiles.contains(entry->path())) {
            draft.sources.push_back({entry->path(), fs::path("mgr") / name});
        } else {
            // Listed in the index as well as copied, because SettleTrash checks each of these
            // names with fileGone after the removal.
            draft.entry.otherFiles.push_back(name);
            draft.sources.push_back({entry->path(), fs::path(kOtherFilesFolder) / name});
        }
    }
    return draft;
}

TrashAnswer KeepInTrash(AppState& state, Interaction& ui, TrashDraft& draft)
{
    const Trash& trash = state.trash;
    // Nothing to take, nothing to keep: no entry that undo would find empty.
    if (!trash.Keeps() || (draft.entry.items.empty() && draft.sources.empty())) {
        return TrashAnswer::NoTrash;
    }
    // The size is checked before Open, so a draft that is too large creates no entry; one of
    // exactly maxBytes still fits. Open has to precede the copy, which builds its destinations on
    // entry.location.
    bool kept = SourceBytes(draft) <= trash.Limits().maxBytes && trash.Open(state.card.path, draft.entry);
    // The index comes last, so it is written only for an entry whose files have all been copied.
    kept = kept && CopyIntoEntry(ui, draft) && trash.WriteIndex(draft.entry);
    if (kept) {
        // Reached only with the new entry complete; a failed attempt does not prune.
        trash.Prune();
        return TrashAnswer::Kept;
    }
    // The location stays empty when Open was never called, and then there is nothing to discard.
    if (!draft.entry.location.empty()) {
        trash.Discard(draft.entry);
    }
    // By now the partial entry is gone, so after WithoutUndo there is nothing left for SettleTrash
    // to settle.
    return ui.AskYesNo(Text(SystemText::TrashFullAskDelete)) ? TrashAnswer::WithoutUndo : TrashAnswer::Stop;
}

// Call it after the removal, with an entry that KeepInTrash answered Kept for. The two callbacks
// tell, item by item and file by file, whether the card has really lost it.
void SettleTrash(const AppState& state, TrashEntry& entry, const std::function<bool(const TrashedItem&)>& itemGone,
                 const std::function<bool(const fs::path&)>& fileGone, Outcome& outcome)
{
    // The counts from before the erasing show whether the index on disk is out of date. If one of
    // three items is still on the card, two remain and the index is rewritten; if all three went,
    // it stays as written.
    const std::size_t items = entry.items.size();
    const std::size_t files = entry.otherFiles.size();
    std::erase_if(entry.items, [&](const TrashedItem& item) { return !itemGone(item); });
    std::erase_if(entry.otherFiles, [&](const fs::path& file) { return !fileGone(file); });
    if (entry.items.empty() && entry.otherFiles.empty()) {
        state.trash.Discard(entry);
        return;
    }
    // An index naming what is still on the card would put it there twice.
    if ((entry.items.size() != items || entry.otherFiles.size() != files) && !state.trash.WriteIndex(entry)) {
        state.trash.Discard(entry);
        return;
    }
    outcome.undoable = true;
}

// Has to run before the new names are written, while the former ones are still known. An empty
// list or a failed Open returns quietly and leaves undoable unchanged.
void KeepFormerNames(AppState& state, std::vector<TrashedItem> formerNames, Outcome& outcome)
{
    TrashEntry entry = EntryFor(state, TrashKind::Rename);
    entry.items = std::move(formerNames);
    if (entry.items.empty() || !state.trash.Open(state.card.path, entry)) {
        return;
    }
    // The index is the whole entry here, so undo is offered only once it is written; otherwise the
    // opened entry is discarded.
    if (state.trash.WriteIndex(entry)) {
        outcome.undoable = true;
        state.trash.Prune();
    } else {
        state.trash.Discard(entry);
    }
}
