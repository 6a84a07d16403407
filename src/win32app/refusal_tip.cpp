#include "win32app/refusal_tip.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kTipProperty[] = L"QuillfernRefusalTip";
constexpr UINT_PTR kTipTimer = 0x7151;
constexpr UINT kShownMilliseconds = 6000;
constexpr int kTipWidth = 320;

HWND TipOf(HWND edit)
{
    return static_cast<HWND>(::GetPropW(edit, kTipProperty));
}

TTTOOLINFOW ToolOf(HWND edit)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = edit;
    tool.uId = reinterpret_cast<UINT_PTR>(edit);
    return tool;
}

HWND MadeTip(HWND edit)
{
    if (HWND tip = TipOf(edit)) {
        return tip;
    }
    HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, edit, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    if (tip == nullptr) {
        return nullptr;
    }
    TTTOOLINFOW tool = ToolOf(edit);
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long lists of characters wrap instead of running off the screen.
    ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, ::MulDiv(kTipWidth, static_cast<int>(::GetDpiForWindow(edit)), 96));
    ::SetPropW(edit, kTipProperty, tip);
    return tip;
}

} // namespace

void ShowRefusalTip(HWND edit, const std::wstring& text)
{
    HWND tip = MadeTip(edit);
    if (tip == nullptr) {
        return;
    }
    TTTOOLINFOW tool = ToolOf(edit);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT field{};
    ::GetWindowRect(edit, &field);
    ::SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(field.left + (field.right - field.left) / 2, field.bottom));
    ::SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    ::SetTimer(edit, kTipTimer, kShownMilliseconds, nullptr);
}

void HideRefusalTip(HWND edit)
{
    ::KillTimer(edit, kTipTimer);
    if (HWND tip = TipOf(edit)) {
        TTTOOLINFOW tool = ToolOf(edit);
        ::SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

std::wstring ShownRefusalTip(HWND edit)
{
    HWND tip = TipOf(edit);
    if (tip == nullptr || !::IsWindowVisible(tip)) {
        return {};
    }
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = ToolOf(edit);
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

void RefusalTipHears(HWND edit, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kTipTimer) {
            HideRefusalTip(edit);
        }
        break;
    case WM_KILLFOCUS:
        HideRefusalTip(edit);
        break;
    case WM_NCDESTROY:
        ::KillTimer(edit, kTipTimer);
        if (HWND tip = static_cast<HWND>(::RemovePropW(edit, kTipProperty))) {
            ::DestroyWindow(tip);
        }
        break;
    default:
        break;
    }
}
