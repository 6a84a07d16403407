#pragma once

#include "ops/app_state.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

// The drive list: the opened list and the tool tip name each card root by its
// whole path, the closed box by its volume's name, which is what a user knows
// a card by. The box draws its own entries (CBS_OWNERDRAWFIXED) to tell the
// two apart.
class CardCombo {
public:
    explicit CardCombo(HWND combo);

    void Show(const std::vector<CardRoot>& roots);
    // What the closed box shows for the chosen entry.
    std::wstring ShownText() const;
    // Draws an entry, passed on by the parent's WM_DRAWITEM.
    void Draw(const DRAWITEMSTRUCT& item) const;
    // The opened list as wide as its longest path; a mount point is longer than the narrow box.
    void FitDroppedWidth() const;
    // A tool tip over the box, asking the owner for its text each time it shows.
    void AddTip(HWND owner);
    // The tip's text, passed on by the owner's TTN_GETDISPINFOW: the chosen card's whole path.
    void FillTip(NMTTDISPINFOW& tip);

private:
    HWND m_combo;
    std::vector<std::wstring> m_volumeNames;
    std::wstring m_tipText;
};
