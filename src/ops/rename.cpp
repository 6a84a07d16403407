/*
 * Writes each confirmed name into its row before asking for the next, so a cancel keeps the names
 * already entered and the list stays marked as changed.
 */
#include "ops/rename.h"

#include "config/folder_def.h"
#include "ops/app_state.h"
#include "ops/item_list_control.h"
#include "ops/main_window_controls.h"

void RenameThread(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    ItemListControl& list = window.ItemList();
    // A missing folder definition does not stop the command; the default limit applies instead.
    const std::int32_t maxNameLength = state.folderDef ? state.folderDef->m_maxNameLength : CFolderDef::kDefaultMaxNameLength;
    const int rows = list.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (!list.IsChecked(row)) {
            continue;
        }
        const std::optional<std::string> name =
            window.AskName(list.CellText(row, ItemListControl::kNameColumn), maxNameLength);
        if (!name) {
            return;
        }
        list.SetCellText(row, ItemListControl::kNameColumn, *name);
        state.listChanged = true;
    }
}
