/*
 * Shows the version box as a modal dialog built in code from a table of controls. ShowAboutBox
 * keeps the state on its own stack and hands its address to WM_INITDIALOG, where Start fills it;
 * this works because the call returns only once the box is closed.
 */
#include "win32app/about_box.h"

#include "win32app/control_factory.h"
#include "win32app/template_dialog.h"
#include "window/about_dialog_template.h"

namespace {

// The program's icon as its resource 1, which the program file carries; none without it.
constexpr WORD kIconResource = 1;
// Finds the icon both in the control table and in the windows made from it, which share one order.
constexpr std::size_t kIconIndex = 0;

struct AboutBoxState {
    // The controls use this font without owning it, so it has to outlive them.
    FontHandle font;
    HICON icon = nullptr;
};

void Start(HWND dialog, AboutBoxState& state)
{
    ::SetWindowTextW(dialog, Utf8ToWide(kAboutCaption).c_str());
    state.font = DialogFont(WindowDpi(dialog));
    const std::vector<HWND> windows = CreateTemplateControls(dialog, kAboutDialogControls, state.font.get());
    const DialogUnits units = DialogUnitsOf(state.font.get());
    PlaceTemplateControls(windows, kAboutDialogControls, units);
    // The size comes before the centring, which depends on it.
    SetClientSize(dialog, units, kAboutDialogWidth, kAboutDialogHeight);
    CentreOverOwner(dialog);

    const ControlTemplate& place = kAboutDialogControls[kIconIndex];
    // Loaded at the size the template gives the icon, in pixels for this font; not shared, so
    // ShowAboutBox destroys it after the box is gone.
    state.icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource),
                                                 IMAGE_ICON, units.toPixelsX(place.width),
                                                 units.toPixelsY(place.height), LR_DEFAULTCOLOR));
    if (state.icon != nullptr) {
        ::SendMessageW(windows[kIconIndex], STM_SETICON, reinterpret_cast<WPARAM>(state.icon), 0);
    }
}

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog, *reinterpret_cast<AboutBoxState*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // OK, Enter, Esc and the close box all just close it.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowAboutBox(HWND owner)
{
    AboutBoxState state;
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), EmptyDialogTemplate(), owner, &AboutBoxProc,
                              reinterpret_cast<LPARAM>(&state));
    if (state.icon != nullptr) {
        ::DestroyIcon(state.icon);
    }
}
