#include "ops/drive_refresh.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/combo_entries.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/main_window_controls.h"

#include <boost/format.hpp>

#include <algorithm>
#include <optional>

namespace {

std::optional<int> PositionOf(const AppState& state, const std::filesystem::path& root)
{
    const auto found = std::find_if(state.cardRoots.begin(), state.cardRoots.end(),
                                    [&](const CardRoot& entry) { return entry.path == root; });
    if (root.empty() || found == state.cardRoots.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - state.cardRoots.begin());
}

bool SameRoots(const std::vector<CardRoot>& listed, const std::vector<std::filesystem::path>& roots)
{
    return std::equal(listed.begin(), listed.end(), roots.begin(), roots.end(),
                      [](const CardRoot& entry, const std::filesystem::path& root) { return entry.path == root; });
}

// The card is gone, so a commit now could only fail, or land in the empty
// mount point left behind. The list's changes leave the state that commits
// read, and with no card chosen a folder shown meanwhile reads nothing.
void SetRemovedCardAside(AppState& state, RemovedCard& removed)
{
    MainWindowControls& window = *state.mainDlg;
    ItemListControl& list = window.ItemList();
    removed = {state.card.path, state.shown.model, state.shown.node, window.FolderTree().NodeText(state.shown.node),
               state.listChanged, {}};
    if (removed.changed) {
        removed.rows = list.AllRowTexts();
    }
    state.listChanged = false;
    state.folderDef.reset();
    state.mgrFilesWithRows.clear();
    state.card = CardRoot{};
    list.DeleteAllRows();
}

// Nothing else was shown since the card went away, so its model and tree
// node are still there to show it again.
bool ShowRemovedCardAgain(AppState& state, RemovedCard& removed, int position)
{
    MainWindowControls& window = *state.mainDlg;
    FolderTreeControl& tree = window.FolderTree();
    if (window.GetComboText(MainWindowControls::kModelCombo) != removed.model
        || tree.NodeText(removed.node) != removed.nodeText) {
        return false;
    }
    {
        const NotReadyWhileRebuilding rebuilding(state);
        state.card = state.cardRoots[static_cast<std::size_t>(position)];
        window.SelectComboEntry(MainWindowControls::kDriveCombo, position);
        tree.SelectNode(removed.node);
        // Read afresh even when changes wait: which MGR files hold items now is
        // what their commit has to empty.
        ShowSelectedFolder(state);
    }
    if (removed.changed) {
        ItemListControl& list = window.ItemList();
        list.DeleteAllRows();
        list.AppendRows(removed.rows);
        state.listChanged = true;
    }
    removed = RemovedCard{};
    return true;
}

} // namespace

void RefreshDriveList(AppState& state, RemovedCard& removed, const std::vector<std::filesystem::path>& systemRoots)
{
    std::vector<std::filesystem::path> roots = systemRoots;
    roots.insert(roots.end(), state.cardFolders.begin(), state.cardFolders.end());
    roots = SortedCardRoots(roots);
    if (SameRoots(state.cardRoots, roots)) {
        return;
    }
    for (const std::filesystem::path& root : roots) {
        if (!PositionOf(state, root)) {
            WriteLog(boost::str(boost::format(Text(SystemText::DriveFound)) % NativePathToCp932Lossy(root)));
        }
    }
    PutCardRoots(state, roots);

    MainWindowControls& window = *state.mainDlg;
    const bool shownCardGone = !state.card.path.empty() && !PositionOf(state, state.card.path);
    if (shownCardGone) {
        SetRemovedCardAside(state, removed);
    }
    const std::optional<int> back = state.card.path.empty() ? PositionOf(state, removed.card) : std::nullopt;
    if (!back || !ShowRemovedCardAgain(state, removed, *back)) {
        window.SelectComboEntry(MainWindowControls::kDriveCombo, PositionOf(state, state.card.path).value_or(-1));
    }
    UpdateFreeSpace(state);
    if (shownCardGone) {
        const std::string text = Text(SystemText::CardRemoved) + NativePathToCp932Lossy(removed.card);
        WriteLog(text);
        window.ShowMessage(text);
    }
}

bool LeaveRemovedCard(AppState& state, RemovedCard& removed)
{
    MainWindowControls& window = *state.mainDlg;
    if (removed.changed && !window.AskYesNo(Text(SystemText::RemovedCardChangesQuestion))) {
        // Going back selects from program code, which starts nothing.
        SelectFirstComboEntry(window, MainWindowControls::kModelCombo,
                              [&](const std::string& entry) { return entry == removed.model; });
        state.card = CardRoot{};
        window.SelectComboEntry(MainWindowControls::kDriveCombo, -1);
        return false;
    }
    removed = RemovedCard{};
    return true;
}
