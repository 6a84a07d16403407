/*
 * Brings an AppState and a fake window to the point a test starts from by calling the program's
 * own ops functions, then reads the list back as text. ShowFixtureCard comes before OpenFolder,
 * since ChangeFolder is handed only the state.
 */
#include "fixture_window.h"

#include "ops/drives.h"
#include "ops/folder_change.h"

void ShowFixtureCard(AppState& state, FakeMainWindow& window, const FixtureCard& card)
{
    state.mainDlg = &window;
    state.modelDef = card.model();
    ListCardRoots(state, {card.root()});
}

void OpenFolder(AppState& state, FakeMainWindow& window, const std::string& nodeText)
{
    window.tree.SelectNode(window.tree.Find(nodeText));
    state.ready = true;
    ChangeFolder(state);
}

std::vector<std::string> ColumnTexts(ItemListControl& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) {
        texts.push_back(list.CellText(row, column));
    }
    return texts;
}
