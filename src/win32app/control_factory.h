#pragma once

#include "window/dialog_units.h"
#include "window/main_dialog_template.h"
#include "win32app/win32_text.h"

#include <windows.h>

#include <memory>
#include <string_view>
#include <type_traits>

struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The dots per inch of the monitor a window is on; 96 before it has one.
UINT WindowDpi(HWND window);

// The font every dialog of the program uses at the given DPI: MS UI Gothic
// 9 pt where it exists, else another Japanese font the system has.
FontHandle DialogFont(UINT dpi);

// The dialog units of a font, as the dialog manager takes them.
DialogUnits DialogUnitsOf(HFONT font);

// The pixels a text needs in a font; its lines are broken at '\n'.
SIZE TextExtent(HFONT font, std::wstring_view text);

// Makes the Win32 control for one template control, labelled and numbered as
// the template says, in the font given. Edits take only text CP932 can hold,
// as the core keeps every name and string in it.
HWND CreateControl(const ControlTemplate& control, HWND parent, HFONT font);

// Puts the control where the template says. A combo box's template height is
// that of its dropped-down list, which is what Win32 takes as its height too.
void PlaceControl(HWND control, const ControlTemplate& templ, const DialogUnits& units);

// The pixel width the control needs to show its caption whole; 0 for controls
// whose text is not a caption.
int CaptionWidth(HWND control);
