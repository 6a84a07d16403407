/*
 * Makes a dialog's controls from template entries and measures the text they are laid out by.
 * DialogFont gives the font, DialogUnitsOf derives the layout units from it, CreateControl makes a
 * window with no size yet, and PlaceControl then gives it its rectangle in pixels. The controls do
 * not own the font, so the caller keeps it for as long as they use it. Edits also get
 * Cp932EditProc in front of their own procedure, which holds their text to CP932.
 */
#include "win32app/control_factory.h"

#include "win32app/refusal_tip.h"
#include "window/cp932_refusal.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

namespace {

constexpr UINT kBaseDpi = 96;

int CALLBACK NoteFamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

bool FamilyInstalled(const wchar_t* family)
{
    LOGFONTW wanted{};
    // With this character set the family is looked for under its name in every character set; when
    // it is not installed the callback is not called and the answer stays false.
    wanted.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, &NoteFamilyFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

const wchar_t* DialogFamily()
{
    // Worked out on the first call and kept, so a font installed later is not noticed until the
    // program starts again.
    static const wchar_t* const family = [] {
        static constexpr std::array kFamilies = {L"MS UI Gothic", L"Meiryo UI",  L"Noto Sans CJK JP",
                                                 L"Noto Sans JP", L"IPAGothic",  L"VL Gothic"};
        // The list is in order of preference: the first installed family wins.
        const auto installed = std::find_if(kFamilies.begin(), kFamilies.end(), &FamilyInstalled);
        // Without any of them the font mapper still picks a Japanese face for the Shift-JIS character set.
        return installed != kFamilies.end() ? *installed : kFamilies.front();
    }();
    return family;
}

// Edits take only what CP932 holds: a keystroke, paste, IME result or text
// set that would leave anything else is undone, as the Qt window's validator
// refuses it, and a tip under the edit names what it refused. An edit inserts
// an IME's result itself on WM_IME_COMPOSITION, without a WM_CHAR for each character.
LRESULT CALLBACK Cp932EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    RefusalTipHears(edit, message, wParam);
    switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_SETTEXT:
    case WM_PASTE:
    case EM_REPLACESEL: {
        // The change is let through first and judged by the text it leaves, since a paste or an
        // IME result is not known beforehand. The text and selection are noted now because both
        // are needed to undo it.
        const std::wstring before = WindowText(edit);
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
        const std::wstring after = WindowText(edit);
        if (!ToCp932(after)) {
            ::SetWindowTextW(edit, before.c_str());
            ::SendMessageW(edit, EM_SETSEL, start, end);
            ::MessageBeep(MB_OK);
            // Shown only after the text is put back: that SetWindowTextW comes through here again
            // as WM_SETTEXT, and an accepted change hides the tip.
            ShowRefusalTip(edit, Utf8ToWide(Cp932RefusalMessage(WideToUtf8(after)).value_or(std::string())));
        } else if (after != before) {
            HideRefusalTip(edit);
        }
        return result;
    }
    // The last message a window gets, so the subclass is taken off here before the default
    // handling.
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(edit, &Cp932EditProc, 0);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind KindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton:
        return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::DefaultPushButton:
        return {WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::ComboBox:
        // CBS_DROPDOWNLIST lets the user choose an entry but not type one.
        return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::Tree:
        return {WC_TREEVIEWW, TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | WS_TABSTOP,
                WS_EX_CLIENTEDGE};
    case ControlKind::List:
        // With LVS_OWNERDATA the list stores no rows; it is told their number and asks its parent
        // for their contents as it needs them.
        return {WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP,
                WS_EX_CLIENTEDGE};
    case ControlKind::GroupBox:
        return {WC_BUTTONW, BS_GROUPBOX, 0};
    case ControlKind::CentredGroupBox:
        return {WC_BUTTONW, BS_GROUPBOX | BS_CENTER, 0};
    case ControlKind::Label:
        return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Icon:
        return {WC_STATICW, SS_ICON, 0};
    // The bitmap is centred in the control's own size instead of resizing it.
    case ControlKind::Picture:
        return {WC_STATICW, SS_BITMAP | SS_CENTERIMAGE, WS_EX_STATICEDGE};
    case ControlKind::ProgressBar:
        return {PROGRESS_CLASSW, 0, 0};
    case ControlKind::CheckBox:
        return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case ControlKind::Edit:
        return {WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    // A kind without a case above becomes a plain static control.
    return {WC_STATICW, 0, 0};
}

HFONT FontOf(HWND control)
{
    return reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
}

} // namespace

UINT WindowDpi(HWND window)
{
    // GetDpiForWindow gives 0 for an invalid window; that and a null window both count as 96 DPI.
    const UINT dpi = window != nullptr ? ::GetDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : kBaseDpi;
}

FontHandle DialogFont(UINT dpi)
{
    LOGFONTW font{};
    // Nine points in pixels, negative so that it means the height of the characters without the
    // leading above them: -12 at 96 DPI, -18 at 144.
    font.lfHeight = -::MulDiv(9, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    ::lstrcpynW(font.lfFaceName, DialogFamily(), LF_FACESIZE);
    return FontHandle(::CreateFontIndirectW(&font));
}

DialogUnits DialogUnitsOf(HFONT font)
{
    // Layout units rest on the average letter width, taken over these 52 letters; their whole
    // width is passed on, so nothing is rounded here.
    static constexpr std::wstring_view kAlphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    SIZE alphabet{};
    ::GetTextExtentPoint32W(screen, kAlphabet.data(), static_cast<int>(kAlphabet.size()), &alphabet);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return DialogUnits::OfFont(alphabet.cx, metrics.tmHeight);
}

SIZE TextExtent(HFONT font, std::wstring_view text)
{
    HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font);
    // DT_CALCRECT draws nothing and only grows this rectangle. Line breaks count, so the width is
    // that of the widest line and the height that of all lines; an & is measured as a character.
    RECT bounds{0, 0, 0, 0};
    ::DrawTextW(screen, text.data(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_NOPREFIX);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

HWND CreateControl(const ControlTemplate& control, HWND parent, HFONT font)
{
    WindowKind kind = KindOf(control.kind);
    // The drive list shows a card by its volume's name, so it draws its own entries.
    if (std::string_view(control.objectName) == "driveList") {
        // CBS_HASSTRINGS makes the box keep the strings although it is owner-drawn; without it
        // CardCombo could not read the paths back.
        kind.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    }
    const std::wstring caption = Utf8ToWide(control.text);
    HWND created = ::CreateWindowExW(kind.extendedStyle, kind.className, caption.c_str(),
                                     WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (created == nullptr) {
        return nullptr;
    }
    ::SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Subclassed only once it exists, so the caption given at creation does not pass through
    // Cp932EditProc.
    if (control.kind == ControlKind::Edit) {
        ::SetWindowSubclass(created, &Cp932EditProc, 0, 0);
    }
    return created;
}

void PlaceControl(HWND control, const ControlTemplate& templ, const DialogUnits& units)
{
    const PixelRect rect = units.toPixels(templ.x, templ.y, templ.width, templ.height);
    ::SetWindowPos(control, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int CaptionWidth(HWND control)
{
    // The class tells what the text means: only a static or a button has a caption to fit, and
    // other controls, whose text is content, give 0.
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, static_cast<int>(std::size(className)));
    const HFONT font = FontOf(control);
    const std::wstring text = WindowText(control);
    const int textWidth = text.empty() ? 0 : TextExtent(font, text).cx;
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    if (::lstrcmpiW(className, WC_STATICW) == 0) {
        // An icon or a picture shows no text, so it asks for no width.
        return (style & SS_TYPEMASK) == SS_ICON || (style & SS_TYPEMASK) == SS_BITMAP ? 0 : textWidth;
    }
    if (::lstrcmpiW(className, WC_BUTTONW) != 0) {
        return 0;
    }
    const int lineHeight = static_cast<int>(TextExtent(font, L"0").cy);
    switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX:
        // The frame's corners and the gaps either side of the title.
        return textWidth + 2 * lineHeight;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: {
        const UINT dpi = WindowDpi(control);
        const int box = ::GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
        // The gap between box and text grows with the DPI: 4 pixels at 96, 6 at 144. A 15 pixel
        // box with 60 pixels of text needs 79 at 96 DPI.
        return box + ::MulDiv(4, static_cast<int>(dpi), kBaseDpi) + textWidth;
    }
    default:
        // The frame and half a line of margin either side, as a themed push button draws it.
        return textWidth + lineHeight;
    }
}
