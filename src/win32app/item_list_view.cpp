#include "win32app/item_list_view.h"

#include "ops/item_texts.h"
#include "win32app/control_factory.h"
#include "window/background_pictures.h"
#include "window/list_gestures.h"
#include "window/main_dialog_template.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kUnchecked = 1;
constexpr int kChecked = 2;

// The gap either side of a header title or a cell's text, as the list view draws them.
int CellMargin(HFONT font)
{
    return TextExtent(font, L"0").cx * 2;
}

std::optional<std::size_t> SelectedRow(HWND list)
{
    const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    return row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
}

// The list's keys as the window's table of list keys names them.
std::optional<ListKey> ListKeyOf(WORD virtualKey)
{
    static constexpr std::pair<WORD, ListKey> kKeys[] = {
        {VK_SPACE, ListKey::Space}, {VK_RETURN, ListKey::Return}, {VK_DELETE, ListKey::Delete},
        {VK_F2, ListKey::F2}, {'A', ListKey::A},
    };
    for (const auto& [key, listKey] : kKeys) {
        if (key == virtualKey) {
            return listKey;
        }
    }
    return std::nullopt;
}

// The row at the point of the list, and whether the point is on its check box.
std::optional<std::size_t> RowAt(HWND list, POINT point, bool& onCheckBox)
{
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int row = ListView_HitTest(list, &hit);
    // LVHT_ONITEM holds the state icon's bit: a full-row list reports a point beside the name
    // cell (on the number or the date) as on all of the item, which is not on its check box.
    onCheckBox = row >= 0 && (hit.flags & LVHT_ONITEM) == LVHT_ONITEMSTATEICON;
    return row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
}

} // namespace

ItemListView::ItemListView(HWND list, Handlers handlers)
    : m_list(list)
    , m_handlers(std::move(handlers))
{
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    // The check marks are the items' to say: the list asks for them with each row.
    ListView_SetCallbackMask(m_list, LVIS_STATEIMAGEMASK);
    for (std::size_t column = 0; column < kItemListColumns.size(); ++column) {
        std::wstring title = Utf8ToWide(kItemListColumns[column]);
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        entry.fmt = static_cast<ItemColumn>(column) == ItemColumn::Size ? LVCFMT_RIGHT : LVCFMT_LEFT;
        entry.pszText = title.data();
        entry.cx = kItemListColumnWidths[column];
        ListView_InsertColumn(m_list, static_cast<int>(column), &entry);
    }
    ::SetWindowSubclass(m_list, &ItemListView::Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

ItemListView::~ItemListView()
{
    ::RemoveWindowSubclass(m_list, &ItemListView::Subclass, 0);
    if (m_checkImages != nullptr) {
        ::ImageList_Destroy(m_checkImages);
    }
}

void ItemListView::SetUp()
{
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(m_list, WM_GETFONT, 0, 0));
    const int margin = CellMargin(font);
    int fixedWidth = 0;
    for (std::size_t column = 1; column < kItemListColumns.size(); ++column) {
        // A Japanese font may need more than the given width for a title or a date; neither is ever cut.
        const int width = std::max({kItemListColumnWidths[column],
                                    static_cast<int>(TextExtent(font, Utf8ToWide(kItemListColumns[column])).cx) + 2 * margin,
                                    static_cast<int>(TextExtent(font, Utf8ToWide(kItemListColumnSamples[column])).cx) + 2 * margin});
        ListView_SetColumnWidth(m_list, static_cast<int>(column), width);
        fixedWidth += width;
    }
    // The name takes whatever width the number and date leave, so no empty band shows beside them.
    RECT client{};
    ::GetClientRect(m_list, &client);
    const int rest = client.right - ::GetSystemMetricsForDpi(SM_CXVSCROLL, WindowDpi(m_list)) - fixedWidth;
    const int titleWidth = static_cast<int>(TextExtent(font, Utf8ToWide(kItemListColumns[0])).cx) + 2 * margin;
    ListView_SetColumnWidth(m_list, 0, std::max({kItemListColumnWidths[0] / 2, static_cast<int>(rest), titleWidth}));
    MakeCheckImages();
    // Two lines of text high, as in the Qt window; the rows grow to it.
    ListView_SetImageList(m_list, m_thumbnails.Reset(2 * static_cast<int>(TextExtent(font, L"0").cy)), LVSIL_SMALL);
    WantThumbnails(ListView_GetTopIndex(m_list), ListView_GetCountPerPage(m_list));
}

void ItemListView::WantThumbnails(int first, int count)
{
    if (m_handlers.thumbnailsWanted) {
        m_handlers.thumbnailsWanted(ThumbnailsWanted(m_items, static_cast<std::size_t>(std::max(0, first)),
                                                     static_cast<std::size_t>(std::max(1, count)),
                                                     [this](const std::filesystem::path& file) { return m_thumbnails.Has(file); }));
    }
}

void ItemListView::SetThumbnail(const std::filesystem::path& dataFile, const std::optional<RgbaImage>& thumbnail)
{
    m_thumbnails.Add(dataFile, thumbnail);
    const ItemDataFile arrived(dataFile);
    for (std::size_t row = 0; row < m_items.Size(); ++row) {
        if (m_items.All()[row].dataFile == arrived) {
            ListView_RedrawItems(m_list, static_cast<int>(row), static_cast<int>(row));
        }
    }
}

void ItemListView::MakeCheckImages()
{
    const UINT dpi = WindowDpi(m_list);
    const int size = ::GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    HIMAGELIST images = ::ImageList_Create(size, size, ILC_COLOR32, 3, 0);
    HDC screen = ::GetDC(nullptr);
    HDC canvas = ::CreateCompatibleDC(screen);
    // Image 0 stays unused: a state image index of 0 means none.
    for (const UINT state : {0U, 0U, static_cast<UINT>(DFCS_CHECKED)}) {
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
        const HGDIOBJ previous = ::SelectObject(canvas, bitmap);
        RECT whole{0, 0, size, size};
        ::FillRect(canvas, &whole, ::GetSysColorBrush(COLOR_WINDOW));
        RECT box{1, 1, size - 1, size - 1};
        ::DrawFrameControl(canvas, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | state);
        ::SelectObject(canvas, previous);
        ::ImageList_Add(images, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(canvas);
    ::ReleaseDC(nullptr, screen);
    ListView_SetImageList(m_list, images, LVSIL_STATE);
    if (m_checkImages != nullptr) {
        ::ImageList_Destroy(m_checkImages);
    }
    m_checkImages = images;
}

void ItemListView::Show(FolderItems items)
{
    if (items == m_items) {
        return;
    }
    const bool sameCount = items.Size() == m_items.Size();
    m_items = std::move(items);
    if (sameCount) {
        ::InvalidateRect(m_list, nullptr, FALSE);
    } else {
        ListView_SetItemCountEx(m_list, static_cast<int>(m_items.Size()), LVSICF_NOSCROLL);
    }
    ShowSelectionInView();
    ShowSortArrow();
    WantThumbnails(ListView_GetTopIndex(m_list), ListView_GetCountPerPage(m_list));
}

void ItemListView::ShowSortArrow()
{
    const std::optional<FolderItems::Sort> sort = m_items.Sorted();
    HWND header = ListView_GetHeader(m_list);
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (sort && static_cast<int>(sort->column) == column) {
            item.fmt |= sort->ascending ? HDF_SORTUP : HDF_SORTDOWN;
        }
        Header_SetItem(header, column, &item);
    }
}

LRESULT CALLBACK ItemListView::Subclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Return in the list is the list's, to open the row: the dialog navigation would otherwise
    // press the default button and leave the program.
    if (message == WM_GETDLGCODE && lParam != 0) {
        const MSG& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message == WM_KEYDOWN && key.wParam == VK_RETURN) {
            return ::DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTMESSAGE;
        }
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

void ItemListView::OnKeyDown(WORD virtualKey)
{
    const std::optional<ListKey> key = ListKeyOf(virtualKey);
    const std::optional<ListKeyBinding> binding =
        key ? ListKeyBindingFor(*key, ::GetKeyState(VK_CONTROL) < 0) : std::nullopt;
    if (!binding) {
        return;
    }
    const std::optional<std::size_t> row = SelectedRow(m_list);
    switch (binding->action) {
    case ListAction::PressButton:
        m_handlers.buttonPressed(*binding->button);
        break;
    case ListAction::ToggleSelected:
        if (row) {
            Toggle(*row);
        }
        break;
    case ListAction::OpenSelected:
        if (row && *row < m_items.Size()) {
            m_handlers.itemOpened(m_items.All()[*row].number);
        }
        break;
    }
}

void ItemListView::OnDoubleClick(const NMITEMACTIVATE& click)
{
    bool onCheckBox = false;
    const std::optional<std::size_t> row = RowAt(m_list, click.ptAction, onCheckBox);
    if (!row || *row >= m_items.Size()) {
        return;
    }
    // The second click on a check box ticks it again, as two clicks do; the list sends no click for it.
    if (onCheckBox) {
        Toggle(*row);
    } else {
        m_handlers.itemOpened(m_items.All()[*row].number);
    }
}

void ItemListView::ShowSelectionInView()
{
    m_followingItems = true;
    // Rows as the list view counts them, -1 for none: GCC's optimiser takes an optional
    // compared and then read here for one read uninitialised.
    int row = -1;
    if (const std::optional<int> number = m_items.Selected()) {
        if (const std::optional<std::size_t> position = m_items.PositionOf(*number)) {
            row = static_cast<int>(*position);
        }
    }
    const std::optional<std::size_t> shown = SelectedRow(m_list);
    if (row != (shown ? static_cast<int>(*shown) : -1)) {
        ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (row >= 0) {
            ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ListView_EnsureVisible(m_list, row, FALSE);
        }
    }
    m_followingItems = false;
}

void ItemListView::TakeSelectionFromView()
{
    const std::optional<std::size_t> row = SelectedRow(m_list);
    std::optional<int> number;
    if (row && *row < m_items.Size()) {
        number = m_items.All()[*row].number;
    }
    if (number == m_items.Selected()) {
        return;
    }
    m_items.Select(number);
    if (!m_followingItems) {
        m_handlers.itemSelected(number);
    }
}

void ItemListView::Toggle(std::size_t row)
{
    if (row >= m_items.Size()) {
        return;
    }
    const FolderItem& item = m_items.All()[row];
    const int number = item.number;
    const bool checked = !item.checked;
    m_items.SetChecked(number, checked);
    ListView_RedrawItems(m_list, static_cast<int>(row), static_cast<int>(row));
    m_handlers.itemChecked(number, checked);
}

void ItemListView::FillCell(NMLVDISPINFOW& info)
{
    LVITEMW& cell = info.item;
    if (cell.iItem < 0 || static_cast<std::size_t>(cell.iItem) >= m_items.Size()) {
        return;
    }
    const FolderItem& item = m_items.All()[static_cast<std::size_t>(cell.iItem)];
    if ((cell.mask & LVIF_TEXT) != 0 && cell.pszText != nullptr && cell.cchTextMax > 0) {
        m_cellText = FromCp932(ItemCellText(item, static_cast<ItemColumn>(cell.iSubItem)));
        ::lstrcpynW(cell.pszText, m_cellText.c_str(), cell.cchTextMax);
    }
    if ((cell.mask & LVIF_IMAGE) != 0 && cell.iSubItem == static_cast<int>(ItemColumn::Name)) {
        cell.iImage = m_thumbnails.ImageOf(item.dataFile.Path());
    }
    if ((cell.mask & LVIF_STATE) != 0) {
        cell.state = INDEXTOSTATEIMAGEMASK(item.checked ? kChecked : kUnchecked);
        cell.stateMask |= LVIS_STATEIMAGEMASK;
    }
}

LRESULT ItemListView::OnNotify(const NMHDR& header)
{
    switch (header.code) {
    case LVN_GETDISPINFOW:
        FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
        return 0;
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) != 0 && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) {
            TakeSelectionFromView();
        }
        return 0;
    }
    case LVN_ODSTATECHANGED:
        TakeSelectionFromView();
        return 0;
    // A disabled list takes no input; what reaches one a command holds waits, as its buttons do.
    case NM_CLICK: {
        if (!::IsWindowEnabled(m_list)) {
            return 0;
        }
        bool onCheckBox = false;
        const std::optional<std::size_t> row = RowAt(m_list, reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction, onCheckBox);
        if (row && onCheckBox) {
            Toggle(*row);
        }
        return 0;
    }
    case NM_DBLCLK:
        if (::IsWindowEnabled(m_list)) {
            OnDoubleClick(reinterpret_cast<const NMITEMACTIVATE&>(header));
        }
        return 0;
    case LVN_BEGINDRAG:
        if (::IsWindowEnabled(m_list)) {
            m_handlers.dragStarted();
        }
        return 0;
    case LVN_KEYDOWN:
        if (::IsWindowEnabled(m_list)) {
            OnKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
        }
        return 0;
    // A typed character looks for a row to select; the list has no such search, and any
    // answer but -1 would select that row.
    case LVN_ODFINDITEMW:
        return -1;
    // The rows the list is about to draw: their thumbnails and the next screenful's are wanted.
    case LVN_ODCACHEHINT: {
        const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
        WantThumbnails(hint.iFrom, hint.iTo - hint.iFrom + 1);
        return 0;
    }
    case LVN_COLUMNCLICK:
        m_handlers.columnClicked(static_cast<ItemColumn>(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem));
        return 0;
    default:
        return 0;
    }
}
