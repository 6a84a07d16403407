/*
 * Makes the native status bar, divides it into parts and writes their texts. The constructor gives
 * the bar no size, so LayOut has to place it and set its parts before anything can be seen. Show
 * then fills the parts, numbered as StatusBarText numbers them, turning CP932 into UTF-16 on the
 * way.
 */
#include "win32app/status_bar.h"

#include "win32app/accessible_name.h"
#include "core/system_texts.h"
#include "win32app/control_factory.h"
#include "win32app/win32_text.h"
#include "window/main_dialog_template.h"
#include "window/status_bar_text.h"

#include <commctrl.h>

#include <array>

namespace {

int Scaled(int pixels, UINT dpi)
{
    // At 96 dpi the number stays as it is; at 144 dpi 8 becomes 8 * 144 / 96 = 12.
    return ::MulDiv(pixels, static_cast<int>(dpi), 96);
}

} // namespace

MainStatusBar::MainStatusBar(HWND parent)
    // Placed by the window below the template, not by the bar itself at the window's foot.
    : m_bar(::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                              0, 0, 0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr))
{
    SetAccessibleName(m_bar, FromCp932(Text(SystemText::StatusBarName)).c_str());
}

int MainStatusBar::LayOut(HFONT font, const DialogUnits& units, UINT dpi)
{
    ::SendMessageW(m_bar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int height = TextExtent(font, L"0").cy + Scaled(8, dpi);
    ::SetWindowPos(m_bar, nullptr, 0, units.toPixelsY(kMainDialogHeight), units.toPixelsX(kMainDialogWidth), height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The counts keep the room their widest texts need, so the bar does not shift as they change.
    std::array<int, StatusBarText::kPartCount> rightEdges{};
    int edge = 0;
    for (const StatusBarText::Part part : {StatusBarText::Items, StatusBarText::Ticked}) {
        edge += TextExtent(font, FromCp932(WidestCountText(part))).cx + Scaled(16, dpi);
        // SB_SETPARTS takes right edges, not widths, so the sum runs on: parts 60 and 80 pixels
        // wide end at 60 and 140.
        rightEdges[part] = edge;
    }
    // An edge of -1 runs the part to the bar's right end.
    rightEdges[StatusBarText::Result] = -1;
    ::SendMessageW(m_bar, SB_SETPARTS, rightEdges.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
    return height;
}

void MainStatusBar::Show(const StatusBarText& text)
{
    for (std::size_t part = 0; part < text.Parts().size(); ++part) {
        ::SendMessageW(m_bar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(FromCp932(text.Parts()[part]).c_str()));
    }
}
