/*
 * Builds a dialog from a control template at run time: an empty dialog held in memory, then its
 * controls made, measured and placed. A window and its template are paired by index alone, so both
 * spans must keep the order of creation. Widen the units before placing the controls and sizing
 * the dialog, or the three will not agree.
 */
#include "win32app/template_dialog.h"

#include "win32app/control_factory.h"

namespace {

// A DLGTEMPLATE is followed by its menu, class and caption, here all empty.
struct EmptyDialog {
    DLGTEMPLATE header;
    WORD menu;
    WORD windowClass;
    WORD caption;
};

} // namespace

const DLGTEMPLATE* EmptyDialogTemplate()
{
    // The system reads the words behind the header too and wants the template DWORD-aligned;
    // static keeps it valid after the return.
    alignas(DWORD) static const EmptyDialog dialog = {
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME, 0, 0, 0, 0, 0}, 0, 0, 0};
    return &dialog.header;
}

std::vector<HWND> CreateTemplateControls(HWND dialog, std::span<const ControlTemplate> controls, HFONT font)
{
    ::SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    std::vector<HWND> windows;
    for (const ControlTemplate& control : controls) {
        windows.push_back(CreateControl(control, dialog, font));
    }
    return windows;
}

DialogUnits WidenedToFitCaptions(DialogUnits units, std::span<const HWND> windows,
                                 std::span<const ControlTemplate> controls)
{
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The widened units go into the next round, so one long caption widens the whole layout
        // and not just its own control.
        units = units.widenedToFit(CaptionWidth(windows[i]), controls[i].width);
    }
    return units;
}

void PlaceTemplateControls(std::span<const HWND> windows, std::span<const ControlTemplate> controls,
                           const DialogUnits& units)
{
    for (std::size_t i = 0; i < windows.size(); ++i) {
        PlaceControl(windows[i], controls[i], units);
    }
}

void SetClientSize(HWND dialog, const DialogUnits& units, int width, int height)
{
    // The frame grows outwards from the client area, so left and top turn negative: 400 pixels
    // with borders of 3 run from -3 to 403, and the window is 406 wide.
    RECT frame = {0, 0, units.toPixelsX(width), units.toPixelsY(height)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the dialog's present size, so it belongs after SetClientSize. A hidden owner counts as
// none.
void CentreOverOwner(HWND dialog)
{
    RECT around{};
    const HWND owner = ::GetWindow(dialog, GW_OWNER);
    if (owner == nullptr || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &around)) {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    }
    RECT own{};
    ::GetWindowRect(dialog, &own);
    // An owner at 100 and 800 wide puts a dialog 300 wide at 100 + (800 - 300) / 2 = 350.
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    ::SetWindowPos(dialog, nullptr, around.left + (around.right - around.left - width) / 2,
                   around.top + (around.bottom - around.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
