#pragma once

#include "window/main_dialog_template.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The item list's context menu: the window's buttons by their captions, each
// entry standing for its button. Tests choose the next entry in advance, so
// a test never waits on the menu's own loop.
class ItemListMenu {
public:
    struct Entry {
        MainButton button;
        std::wstring caption;
    };

    // Shows the entries at the point of the screen until the user chooses;
    // the button of the entry chosen, none when the menu was dismissed.
    static std::optional<MainButton> Choose(HWND owner, POINT screenPoint, const std::vector<Entry>& entries);

    // The next menu returns this without showing anything; none stands for a dismissed menu.
    static void setNextChoice(std::optional<MainButton> choice);
    // The captions of the last menu shown or answered in advance.
    static std::vector<std::wstring> lastCaptions();

private:
    static bool s_answered;
    static std::optional<MainButton> s_nextChoice;
    static std::vector<std::wstring> s_lastCaptions;
};
