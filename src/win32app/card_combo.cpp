/*
 * Fills and draws the drive box, keeping two texts for each card: the path as the box's own string
 * and the volume's name in m_volumeNames. One index finds both, so entries may be added or removed
 * only through Show, which rebuilds the two together. The closed box takes the name, while the
 * opened list, its width and the tip read the path back from the box.
 */
#include "win32app/card_combo.h"

#include "ops/drives.h"
#include "win32app/control_factory.h"

#include <algorithm>

namespace {

std::wstring EntryText(HWND combo, int index)
{
    // The length leaves out the closing null that CB_GETLBTEXT writes, so the buffer has one
    // character more and is cut back after: "E:\" has length 3 and needs 4.
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

CardCombo::CardCombo(HWND combo)
    : m_combo(combo)
{
}

void CardCombo::Show(const std::vector<CardRoot>& roots)
{
    ::SendMessageW(m_combo, CB_RESETCONTENT, 0, 0);
    m_volumeNames.clear();
    for (const CardRoot& root : roots) {
        ::SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(root.path.wstring().c_str()));
        // The box is not sorted, so CB_ADDSTRING appends and the name lands at the same index as
        // its path.
        m_volumeNames.push_back(CardVolumeName(root.path).wstring());
    }
    FitDroppedWidth();
}

std::wstring CardCombo::ShownText() const
{
    const auto index = static_cast<int>(::SendMessageW(m_combo, CB_GETCURSEL, 0, 0));
    // With nothing chosen the index is CB_ERR, which is -1.
    if (index < 0 || static_cast<std::size_t>(index) >= m_volumeNames.size()) {
        return {};
    }
    return m_volumeNames[static_cast<std::size_t>(index)];
}

void CardCombo::FitDroppedWidth() const
{
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(m_combo, WM_GETFONT, 0, 0));
    RECT box{};
    ::GetWindowRect(m_combo, &box);
    // The list is never made narrower than the box itself.
    int width = box.right - box.left;
    const auto count = static_cast<int>(::SendMessageW(m_combo, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        // Room for an edge on both sides and 8 pixels more: a text of 100 pixels with edges of 2
        // needs 112.
        width = std::max(width, static_cast<int>(TextExtent(font, EntryText(m_combo, index)).cx
                                                 + 2 * ::GetSystemMetricsForDpi(SM_CXEDGE, WindowDpi(m_combo)) + 8));
    }
    ::SendMessageW(m_combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void CardCombo::Draw(const DRAWITEMSTRUCT& item) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item number of -1 means the box has no entry to show; the background painted above is all
    // it needs.
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    // Windows sets this state when it asks for the closed box and not for a line of the list.
    const bool closedBox = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const auto index = static_cast<std::size_t>(item.itemID);
    const std::wstring text = closedBox && index < m_volumeNames.size() ? m_volumeNames[index]
                                                                         : EntryText(m_combo, static_cast<int>(index));
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::SetBkMode(item.hDC, TRANSPARENT);
    RECT textRect = item.rcItem;
    textRect.left += 2;
    ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textRect,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) != 0) {
        ::DrawFocusRect(item.hDC, &item.rcItem);
    }
}

void CardCombo::AddTip(HWND owner)
{
    // Being owned by the owner window, the tip is destroyed along with it.
    HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by its window, and the tip watches that window's mouse messages itself, so
    // the owner need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(m_combo);
    // Asked for as it shows: program code chooses entries without telling the tip.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CardCombo::FillTip(NMTTDISPINFOW& tip)
{
    const auto index = static_cast<int>(::SendMessageW(m_combo, CB_GETCURSEL, 0, 0));
    // Kept in a member because the tip reads the text through the pointer after this call has
    // returned.
    m_tipText = index >= 0 ? EntryText(m_combo, index) : std::wstring();
    tip.lpszText = m_tipText.data();
}
