#pragma once

#include "ops/app_state.h"
#include "win32app/folder_chooser.h"
#include "win32app/message_box.h"
#include "win32app/main_window.h"
#include "win32app/new_name_dialog.h"
#include "window/command_runner.h"
#include "window_steps.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The real native window in this process, driven through its messages as
// the user's mouse and keyboard reach it.
struct Win32Window {
    std::filesystem::path programDir;
    AppState state;
    MainWindow window{state};

    Win32Window(std::filesystem::path program, std::vector<std::filesystem::path> cardFolders)
        : programDir(std::move(program))
    {
        state.cardFolders = std::move(cardFolders);
    }

    // True once the window has started and its first list is filled. It stays hidden:
    // its messages need no screen, and Wine without a window manager waits two seconds
    // for one each time a window that showed goes.
    bool start() { return window.OnInitDialog(programDir) && waitIdle(); }

    HWND control(const char* name) const { return window.Control(name); }
    HWND button(MainButton which) const { return control(kMainButtonNames[static_cast<std::size_t>(which)]); }

    // Takes the messages waiting now, as the program's loop does.
    void pump()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchWindowMessage(window.handle(), message);
        }
    }
    // True once what the messages so far started has run and the controls are back
    // (or the window has closed); a window that never gets there fails the test after a while.
    bool waitIdle()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            pump();
            const bool idle = !window.commandRunner().IsBusy()
                              && (window.closed() || ::IsWindowEnabled(button(MainButton::Delete)));
            if (idle) {
                return true;
            }
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    void command(HWND control, int code)
    {
        ::SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code),
                       reinterpret_cast<LPARAM>(control));
    }
    void click(MainButton which) { command(button(which), BN_CLICKED); }
    // A left click at the point of the control's client area, as the mouse gives it.
    void clickAt(HWND target, POINT point)
    {
        const LPARAM where = MAKELPARAM(point.x, point.y);
        ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
        ::PostMessageW(target, WM_LBUTTONUP, 0, where);
    }
    void key(HWND target, WPARAM virtualKey)
    {
        ::SendMessageW(target, WM_KEYDOWN, virtualKey, 1);
        ::SendMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    }

    // A key pressed over the control, Ctrl held or not, through the window's message loop as typed.
    void pressKey(HWND target, WPARAM virtualKey, bool control)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE before = keys[VK_CONTROL];
        keys[VK_CONTROL] = control ? 0x80 : 0;
        ::SetKeyboardState(keys);
        ::PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        ::PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
        pump();
        keys[VK_CONTROL] = before;
        ::SetKeyboardState(keys);
    }

    HWND list() const { return control("itemList"); }
    HWND tree() const { return control("folderTree"); }
    int rows() const { return ListView_GetItemCount(list()); }
    std::wstring cell(int row, int column) const
    {
        wchar_t text[512] = {};
        ListView_GetItemText(list(), row, column, text, static_cast<int>(std::size(text)));
        return text;
    }
    std::vector<std::wstring> column(int index) const
    {
        std::vector<std::wstring> texts;
        for (int row = 0; row < rows(); ++row) {
            texts.push_back(cell(row, index));
        }
        return texts;
    }
    bool checked(int row) const { return (ListView_GetItemState(list(), row, LVIS_STATEIMAGEMASK) >> 12) == 2; }
    void selectRow(int row) { ListView_SetItemState(list(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
    // A click on the row's check box.
    void clickCheckBox(int row)
    {
        RECT bounds{};
        ListView_GetItemRect(list(), row, &bounds, LVIR_BOUNDS);
        const int box = ::GetSystemMetricsForDpi(SM_CXSMICON, ::GetDpiForWindow(list()));
        clickAt(list(), {bounds.left + box / 2 + 1, (bounds.top + bounds.bottom) / 2});
    }
    void clickHeader(int index)
    {
        HWND header = ListView_GetHeader(list());
        RECT item{};
        Header_GetItemRect(header, index, &item);
        clickAt(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
    std::vector<HTREEITEM> topNodes() const
    {
        std::vector<HTREEITEM> nodes;
        for (HTREEITEM node = TreeView_GetRoot(tree()); node != nullptr; node = TreeView_GetNextSibling(tree(), node)) {
            nodes.push_back(node);
        }
        return nodes;
    }
    std::wstring nodeText(HTREEITEM node) const
    {
        wchar_t text[256] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = node;
        item.pszText = text;
        item.cchTextMax = static_cast<int>(std::size(text));
        TreeView_GetItem(tree(), &item);
        return text;
    }
    void clickNode(HTREEITEM node)
    {
        RECT text{};
        TreeView_GetItemRect(tree(), node, &text, TRUE);
        clickAt(tree(), {(text.left + text.right) / 2, (text.top + text.bottom) / 2});
    }
    // Files let go over the window, as Explorer hands them over.
    void drop(const std::vector<std::filesystem::path>& paths)
    {
        std::wstring names;
        for (const std::filesystem::path& path : paths) {
            names += path.wstring();
            names.push_back(L'\0');
        }
        names.push_back(L'\0');
        // DROPFILES, which shlobj.h declares beside shell types named as the core's item classes are.
        struct DropHeader {
            DWORD pFiles;
            POINT pt;
            BOOL fNC;
            BOOL fWide;
        };
        const std::size_t size = sizeof(DropHeader) + names.size() * sizeof(wchar_t);
        HGLOBAL memory = ::GlobalAlloc(GHND, size);
        auto* files = static_cast<DropHeader*>(::GlobalLock(memory));
        *files = {sizeof(DropHeader), {10, 10}, FALSE, TRUE};
        std::memcpy(reinterpret_cast<char*>(files) + sizeof(DropHeader), names.data(), names.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        ::PostMessageW(window.handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }
};

// The fixed steps through the native window's messages and dialog hooks.
class Win32WindowDriver : public WindowDriver {
public:
    explicit Win32WindowDriver(Win32Window& window)
        : m_window(window)
    {
    }

    void Press(MainButton button) override
    {
        m_window.click(button);
        Settle();
    }
    void Tick(int row) override
    {
        m_window.clickCheckBox(row);
        Settle();
    }
    void Select(int row) override
    {
        m_window.selectRow(row);
        Settle();
    }
    void ClickHeader(int column) override
    {
        m_window.clickHeader(column);
        Settle();
    }
    void ChooseSection(int index) override
    {
        m_window.clickNode(m_window.topNodes().at(static_cast<std::size_t>(index)));
        Settle();
    }
    void Drop(const std::vector<std::filesystem::path>& paths) override
    {
        m_window.drop(paths);
        Settle();
    }
    void AnswerName(const std::string& name) override { CNewNameDlg::queueAnswer(name); }
    void AnswerFolder(const std::filesystem::path& folder) override { FolderChooser::setNextAnswer(folder); }
    void AnswerQuestion(bool yes) override { ProgramMessageBox::setNextAnswer(yes ? IDYES : IDNO); }
    std::vector<std::string> Names() override
    {
        std::vector<std::string> names;
        for (const std::wstring& name : m_window.column(0)) {
            names.push_back(WideToUtf8(name));
        }
        return names;
    }

    // False when the window never became idle again after a step.
    bool allTaken() const { return m_result; }

private:
    void Settle() { m_result = m_window.waitIdle() && m_result; }

    Win32Window& m_window;
    bool m_result = true;
};
