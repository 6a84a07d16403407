/*
 * Moves items between the card and the item list. Filling reads the selected node's folder and
 * records in the state which folder, model and card the rows belong to; committing writes the rows
 * back to that recorded folder, whatever is selected by then. A fill drops pending changes, so
 * CommitBeforeLeaving has to come first.
 */
#include "ops/item_list_sync.h"

#include "card/folder_commit.h"
#include "card/folder_items.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/combo_entries.h"
#include "ops/drives.h"
#include "ops/folder_tree_control.h"
#include "ops/item_list_control.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "ops/user_folder_node.h"

namespace {

// Relies on inUserFolder, which must already match the node. A user-folder text that does not
// split is taken whole as the name, with index -1.
std::shared_ptr<const CFolderDef> FolderOfNode(AppState& state, const std::string& nodeText)
{
    const std::filesystem::path& cardRoot = state.card.path;
    if (!state.inUserFolder) {
        return std::make_shared<const CFolderDef>(*state.modelDef, nodeText, cardRoot, -1);
    }
    const std::optional<UserFolderNode> node = SplitUserFolderNodeText(nodeText);
    const int userIndex = node ? ParseItemNumber(node->numberText) : -1;
    return std::make_shared<const CFolderDef>(*state.modelDef, node ? node->name : nodeText, cardRoot, userIndex);
}

} // namespace

void FillItemList(AppState& state)
{
    // Cleared even when no node is selected and the old rows stay.
    state.listChanged = false;
    FolderTreeControl& tree = state.mainDlg->FolderTree();
    const TreeNode node = tree.SelectedNode();
    if (node == kNoNode) {
        return;
    }
    state.folderDef = FolderOfNode(state, tree.NodeText(node));
    // CommitBeforeLeaving goes back to these three when the user keeps the changes.
    state.shown = {state.mainDlg->GetComboText(MainWindowControls::kModelCombo), state.card.path, node};

    ItemListControl& list = state.mainDlg->ItemList();
    list.DeleteAllRows();
    state.mgrFilesWithRows.clear();
    // One batch per MGR file: the rows appear as the card is read, without a window call per row.
    ReadFolderItems(*state.folderDef, IncompleteMgrFile::Skip, [&](std::vector<FolderItem>&& items) {
        std::vector<RowTexts> rows;
        rows.reserve(items.size());
        for (const FolderItem& item : items) {
            rows.push_back(MakeListRow(item.number, item.name, ListTime(item.times)));
            // Item 257 counts for file 2. The commit passes this set on, so a file whose rows have
            // all been removed since is still known to have had some.
            state.mgrFilesWithRows.insert(item.number / 100);
        }
        list.AppendRows(rows);
    });
}

bool CommitItemList(AppState& state)
{
    if (!state.listChanged || !state.folderDef) {
        return true;
    }
    std::vector<ItemRecord> records;
    for (const RowTexts& row : state.mainDlg->ItemList().AllRowTexts()) {
        records.push_back({ParseItemNumber(row.at(ItemListControl::kNumberColumn)),
                           row.at(ItemListControl::kNameColumn)});
    }
    FolderCommitResult result =
        WriteFolderItems(*state.folderDef, std::move(records), state.mgrFilesWithRows, state.mgrBackups);
    // Taken over after a failed write too, so the next attempt starts from what this one reported.
    state.mgrFilesWithRows = std::move(result.filesWithRecords);
    if (result.written) {
        state.listChanged = false;
    }
    return result.written;
}

bool CommitBeforeLeaving(AppState& state)
{
    if (CommitItemList(state)) {
        return true;
    }
    MainWindowControls& window = *state.mainDlg;
    if (window.AskYesNo(Text(SystemText::DiscardChangesQuestion))) {
        state.listChanged = false;
        return true;
    }
    // Going back selects from program code, which starts nothing.
    SelectFirstComboEntry(window, MainWindowControls::kModelCombo,
                          [&](const std::string& entry) { return entry == state.shown.model; });
    ChooseCard(state, [&](const CardRoot& root) { return root.path == state.shown.card; });
    // The node is still valid only because the tree is not rebuilt before the commit succeeds;
    // ChangeCard keeps that order.
    window.FolderTree().SelectNode(state.shown.node);
    return false;
}
