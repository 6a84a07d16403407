#pragma once

#include "window/dialog_units.h"

#include <windows.h>

class StatusBarText;

// The bar along the window's foot: the items of the folder shown, how many
// are ticked, and how the last command ended, each in a part of its own.
class MainStatusBar {
public:
    explicit MainStatusBar(HWND parent);

    HWND handle() const { return m_bar; }
    // Places the bar below the template's area in the font; its height in pixels.
    int LayOut(HFONT font, const DialogUnits& units, UINT dpi);
    void Show(const StatusBarText& text);

private:
    HWND m_bar;
};
