#pragma once

#include "ops/folder_items.h"
#include "win32app/list_thumbnails.h"
#include "window/main_dialog_template.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The item list: a report-style list view that asks for its cells
// (LVS_OWNERDATA), over a copy of the core's items that the command worker
// hands over after each command. Its check boxes are state images the list
// asks for too; a click on one or the space bar ticks the item, which the
// window passes on to the core's items, as it does the user's selection.
// Its other keys and a double-click act as the window's table of list keys
// says; the header shows an arrow on the column the items were sorted by.
class ItemListView {
public:
    struct Handlers {
        std::function<void(int number, bool checked)> itemChecked;
        std::function<void(std::optional<int> number)> itemSelected;
        std::function<void(ItemColumn column)> columnClicked;
        // A key asks for the button's command, as a click on the button does.
        std::function<void(MainButton button)> buttonPressed;
        // Return or a double-click on the item's row.
        std::function<void(int number)> itemOpened;
        // The user began to drag rows out of the list with the left button.
        std::function<void()> dragStarted;
        // The data files whose thumbnails the rows in view and the next screenful want, most wanted first.
        std::function<void(std::vector<std::filesystem::path>)> thumbnailsWanted;
    };

    ItemListView(HWND list, Handlers handlers);
    ItemListView(const ItemListView&) = delete;
    ItemListView& operator=(const ItemListView&) = delete;
    ~ItemListView();

    // The columns' titles and widths, and the check box images, for the list's font now.
    void SetUp();
    // Shows the items; the list keeps its scroll position when they are the same number.
    void Show(FolderItems items);
    const FolderItems& Items() const { return m_items; }
    // The data file's thumbnail arrived (none: a placeholder); its rows show it.
    void SetThumbnail(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& thumbnail);
    int ThumbnailSide() const { return m_thumbnails.Side(); }

    // The list's notifications, passed on by its parent; the result to return.
    LRESULT OnNotify(const NMHDR& header);

private:
    static LRESULT CALLBACK Subclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    void OnKeyDown(WORD virtualKey);
    void OnDoubleClick(const NMITEMACTIVATE& click);
    void ShowSortArrow();
    void FillCell(NMLVDISPINFOW& info);
    void Toggle(std::size_t row);
    void TakeSelectionFromView();
    void ShowSelectionInView();
    void MakeCheckImages();
    void WantThumbnails(int first, int count);

    HWND m_list;
    Handlers m_handlers;
    FolderItems m_items;
    HIMAGELIST m_checkImages = nullptr;
    ListThumbnails m_thumbnails;
    std::wstring m_cellText;
    // Set while the view's selection is made to follow the items, which is no choice of the user.
    bool m_followingItems = false;
};
