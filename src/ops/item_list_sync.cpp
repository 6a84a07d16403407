#include "ops/item_list_sync.h"

#include "card/folder_commit.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/card_writes.h"
#include "ops/drives.h"
#include "ops/folder_reading.h"
#include "ops/interaction.h"

namespace {

std::shared_ptr<const CFolderDef> FolderOf(const AppState& state, const FolderRef& folder)
{
    return std::make_shared<const CFolderDef>(*state.modelDef, folder.section, state.card.path,
                                              folder.userFolder.value_or(-1));
}

} // namespace

namespace {

std::string DamagedFolderText(const AppState& state)
{
    return Text(SystemText::DamagedFolderNotWritten) + NativePathToCp932Lossy(state.folderDef->GetFolderPath());
}

} // namespace

Outcome FillItemList(AppState& state)
{
    Outcome outcome;
    state.listChanged = false;
    if (!state.tree.selected) {
        return outcome;
    }
    state.folderDef = FolderOf(state, *state.tree.selected);
    state.shown = {state.model, state.card.path, state.tree.selected};
    state.knownMgrFiles = {};
    FolderReading reading = ReadFolderItems(*state.folderDef, &state.knownMgrFiles.digests);
    state.mgrFilesWithRows = std::move(reading.mgrFilesWithRows);
    state.items.Assign(std::move(reading.items));
    state.folderDamaged = !reading.whole;
    if (state.folderDamaged) {
        outcome.Tell(DamagedFolderText(state));
    }
    // Shown, but not written from here, while another copy writes to the card.
    if (state.cardClaim.InUseByAnother()) {
        outcome.Tell(*state.cardClaim.WriteRefusal());
    }
    return outcome;
}

bool RefuseOnDamagedFolder(const AppState& state, Outcome& outcome)
{
    if (state.folderDamaged && state.folderDef) {
        outcome.Refuse(DamagedFolderText(state));
    }
    return outcome.refused;
}

bool CommitItemList(AppState& state, const StreamFilter& filter)
{
    if (!state.listChanged || !state.folderDef) {
        return true;
    }
    // The commands that change names refuse such a folder; what is left (dates a move
    // exchanged) needs no MGR write, and one would drop the names that could not be read.
    if (state.folderDamaged) {
        state.listChanged = false;
        return true;
    }
    if (!ChosenCardWritable(state)) {
        return false;
    }
    std::vector<ItemRecord> records;
    records.reserve(state.items.Size());
    for (const FolderItem& item : state.items.All()) {
        records.push_back({item.number, item.name});
    }
    FolderCommitResult result =
        WriteFolderItems(*state.folderDef, std::move(records), state.mgrFilesWithRows, state.mgrBackups,
                         state.knownMgrFiles, filter);
    state.mgrFilesWithRows = std::move(result.filesWithRecords);
    if (result.written) {
        state.listChanged = false;
    }
    return result.written;
}

bool CommitBeforeLeaving(AppState& state, Interaction& ui)
{
    if (CommitItemList(state)) {
        return true;
    }
    if (ui.AskYesNo(Text(SystemText::DiscardChangesQuestion))) {
        state.listChanged = false;
        return true;
    }
    state.model = state.shown.model;
    ChooseCard(state, [&](const CardRoot& root) { return root.path == state.shown.card; });
    state.tree.selected = state.shown.folder;
    return false;
}
