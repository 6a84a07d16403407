#include "win32app/copy_progress_dialog.h"

#include "win32app/control_factory.h"
#include "win32app/elide_text.h"
#include "win32app/template_dialog.h"
#include "window/copy_progress_template.h"

#include <commctrl.h>

#include <vector>

namespace {

constexpr UINT kFiguresChanged = WM_APP + 1;
constexpr UINT_PTR kShowTimer = 1;
constexpr int kCancel = kCopyProgressControls[3].id;

// What one window holds; it goes with the window.
struct ProgressWindowState {
    std::shared_ptr<CopyProgressSource> source;
    FontHandle font;
    HWND file = nullptr;
    HWND bar = nullptr;
    HWND count = nullptr;
    HWND cancel = nullptr;
    HWND tip = nullptr;
};

ProgressWindowState* StateOf(HWND dialog)
{
    return reinterpret_cast<ProgressWindowState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
}

TTTOOLINFOW ToolOf(const ProgressWindowState& state, const std::wstring* text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(state.file);
    tool.uId = reinterpret_cast<UINT_PTR>(state.file);
    tool.lpszText = const_cast<wchar_t*>(text != nullptr ? text->c_str() : L"");
    return tool;
}

// The full path shows when the pointer rests on the file's name, as the Qt window's tooltip.
void AddPathTip(HWND dialog, ProgressWindowState& state)
{
    // A static control lets the pointer through to its parent unless it notifies.
    ::SetWindowLongPtrW(state.file, GWL_STYLE, ::GetWindowLongPtrW(state.file, GWL_STYLE) | SS_NOTIFY);
    state.tip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                  dialog, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool = ToolOf(state, nullptr);
    ::SendMessageW(state.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ShowFigures(const ProgressWindowState& state, const CopyFigures& figures)
{
    RECT area{};
    ::GetClientRect(state.file, &area);
    const HDC dc = ::GetDC(state.file);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(state.file, WM_GETFONT, 0, 0)));
    const std::wstring name = ElideMiddle(dc, figures.currentFile.filename().wstring(), area.right - area.left);
    ::SelectObject(dc, previous);
    ::ReleaseDC(state.file, dc);
    ::SetWindowTextW(state.file, name.c_str());

    const std::wstring path = figures.currentFile.wstring();
    TTTOOLINFOW tool = ToolOf(state, &path);
    ::SendMessageW(state.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(state.bar, PBM_SETPOS, static_cast<WPARAM>(CopyProgressBarValue(figures)), 0);
    ::SetWindowTextW(state.count, Utf8ToWide(CopyProgressCountText(figures)).c_str());
}

void Start(HWND dialog, ProgressWindowState& state)
{
    ::SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    state.font = DialogFont(WindowDpi(dialog));
    const std::vector<HWND> windows = CreateTemplateControls(dialog, kCopyProgressControls, state.font.get());
    state.file = windows[0];
    state.bar = windows[1];
    state.count = windows[2];
    state.cancel = windows[3];
    ::SendMessageW(state.bar, PBM_SETRANGE32, 0, kCopyProgressBarSteps);
    ::SendMessageW(state.bar, PBM_SETPOS, 0, 0);
    AddPathTip(dialog, state);

    const DialogUnits units = WidenedToFitCaptions(DialogUnitsOf(state.font.get()), windows, kCopyProgressControls);
    PlaceTemplateControls(windows, kCopyProgressControls, units);
    SetClientSize(dialog, units, kCopyProgressWidth, kCopyProgressHeight);
    CentreOverOwner(dialog);
}

// The cancel button, Esc and the close box all land here. The window stays until the copy
// has stopped, so the user sees that it is stopping, and cannot be asked twice.
void Cancel(const ProgressWindowState& state)
{
    if (!::IsWindowEnabled(state.cancel)) {
        return;
    }
    ::EnableWindow(state.cancel, FALSE);
    state.source->UserCancelled();
}

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    ProgressWindowState* state = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog, *reinterpret_cast<ProgressWindowState*>(lParam));
        return TRUE;
    case kFiguresChanged:
        ShowFigures(*state, state->source->LatestFigures());
        return TRUE;
    case WM_TIMER:
        if (wParam != kShowTimer) {
            return FALSE;
        }
        ::KillTimer(dialog, kShowTimer);
        ::ShowWindow(dialog, SW_SHOW);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != kCancel) {
            return FALSE;
        }
        Cancel(*state);
        return TRUE;
    case WM_NCDESTROY:
        if (state != nullptr) {
            state->source->WindowGone();
            delete state;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool CopyProgressDialog::s_showAtOnce = false;

HWND CopyProgressDialog::Create(HWND owner, const std::wstring& title, std::shared_ptr<CopyProgressSource> source)
{
    auto* state = new ProgressWindowState;
    state->source = std::move(source);
    const HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), EmptyDialogTemplate(), owner,
                                                     &ProgressDialogProc, reinterpret_cast<LPARAM>(state));
    if (dialog == nullptr) {
        delete state;
        return nullptr;
    }
    ::SetWindowTextW(dialog, title.c_str());
    if (s_showAtOnce) {
        ::ShowWindow(dialog, SW_SHOW);
    } else {
        ::SetTimer(dialog, kShowTimer, static_cast<UINT>(kCopyProgressShowDelay.count()), nullptr);
    }
    return dialog;
}

bool CopyProgressDialog::PostFiguresChanged(HWND dialog)
{
    return ::PostMessageW(dialog, kFiguresChanged, 0, 0) != FALSE;
}

void CopyProgressDialog::setShowAtOnce(bool atOnce)
{
    s_showAtOnce = atOnce;
}
