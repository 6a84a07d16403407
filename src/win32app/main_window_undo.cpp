#include "win32app/main_window.h"

#include "win32app/win32_text.h"
#include "window/window_commands.h"

#include <string>

namespace {

// Ctrl+Z anywhere in the window but in an edit field, which keeps its own undo.
bool IsUndoKey(HWND window, const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != 'Z' || ::GetKeyState(VK_CONTROL) >= 0
        || ::GetKeyState(VK_MENU) < 0 || (message.hwnd != window && !::IsChild(window, message.hwnd))) {
        return false;
    }
    wchar_t className[16] = {};
    ::GetClassNameW(message.hwnd, className, static_cast<int>(std::size(className)));
    return std::wstring(className) != L"Edit";
}

} // namespace

void MainWindow::AddUndoToSystemMenu(HMENU systemMenu)
{
    const std::wstring text = Utf8ToWide(kUndoMenuText) + L'\t' + Utf8ToWide(kUndoShortcutText);
    ::AppendMenuW(systemMenu, MF_STRING, kUndoCommandId, text.c_str());
}

void MainWindow::OnSystemMenuOpens(HMENU systemMenu)
{
    const bool canUndo = m_shown.canUndo && m_controlsEnabled;
    ::EnableMenuItem(systemMenu, kUndoCommandId, MF_BYCOMMAND | (canUndo ? MF_ENABLED : MF_GRAYED));
}

void MainWindow::UndoIfIdle()
{
    // As a button does nothing while a command holds the controls, neither does the key.
    if (!m_controlsEnabled) {
        return;
    }
    RunCommand(CommandKind::Undo, [this] { return UndoOnCard(m_state, m_ui); });
}

bool PassUndoKey(HWND window, const MSG& message)
{
    if (window == nullptr || !IsUndoKey(window, message)) {
        return false;
    }
    ::SendMessageW(window, WM_SYSCOMMAND, MainWindow::kUndoCommandId, 0);
    return true;
}
