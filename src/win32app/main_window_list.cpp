// The item list's context menu and the one item its keys and double-click open.
#include "win32app/main_window.h"

#include "win32app/item_list_menu.h"
#include "window/command_runner.h"
#include "window/list_gestures.h"
#include "window/window_commands.h"

#include <windowsx.h>

void MainWindow::OnItemListMenu(LPARAM screenPoint)
{
    // The buttons are disabled while a command holds the controls; their menu waits as they do.
    if (!m_controlsEnabled) {
        return;
    }
    HWND list = Control("itemList");
    POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        // From the keyboard: under the selected row, or at the list's corner when none is.
        RECT row{};
        const int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
        if (selected < 0 || !ListView_GetItemRect(list, selected, &row, LVIR_LABEL)) {
            ::GetClientRect(list, &row);
            row.bottom = row.top;
        }
        point = {row.left, row.bottom};
        ::ClientToScreen(list, &point);
    }
    // The captions are the buttons' as they show now ("開く" turns into "フォルダ作成" over the
    // user folders). Each entry is its button, acting on the ticked items, or for the moves on
    // the selected row, as the buttons beside the list do: a right-clicked row that is not
    // ticked is only selected, so one rule holds for the menu and the buttons and a delete
    // never reaches items other than the ones the user ticked.
    std::vector<ItemListMenu::Entry> entries;
    for (const MainButton button : kItemListMenu) {
        entries.push_back({button, WindowText(Button(button))});
    }
    if (const std::optional<MainButton> chosen = ItemListMenu::Choose(m_window, point, entries)) {
        RunButton(*chosen);
    }
}

void MainWindow::OpenListItemAlone(int number)
{
    RunCommand(OpenListItemKind(m_shown.userFolderList), [this, number] { return OpenListItem(m_state, m_ui, number); });
}
