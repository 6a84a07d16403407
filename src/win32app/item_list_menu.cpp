/*
 * Shows the entries as a popup menu and turns the command id it returns back into the entry's
 * button. An answer left by setNextChoice is used up by the next Choose, which then creates no
 * menu. The captions are recorded before that check, so lastCaptions holds them either way.
 */
#include "win32app/item_list_menu.h"

#include <utility>

// Needed beside s_nextChoice, which is empty both for an answer of none and for no answer.
bool ItemListMenu::s_answered = false;
std::optional<MainButton> ItemListMenu::s_nextChoice;
std::vector<std::wstring> ItemListMenu::s_lastCaptions;

std::optional<MainButton> ItemListMenu::Choose(HWND owner, POINT screenPoint, const std::vector<Entry>& entries)
{
    s_lastCaptions.clear();
    for (const Entry& entry : entries) {
        s_lastCaptions.push_back(entry.caption);
    }
    if (std::exchange(s_answered, false)) {
        return std::exchange(s_nextChoice, std::nullopt);
    }
    HMENU menu = ::CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Command ids start at 1: TrackPopupMenu returns 0 for a dismissed menu.
        ::AppendMenuW(menu, MF_STRING, i + 1, entries[i].caption.c_str());
    }
    // The choice comes back here rather than as a WM_COMMAND, whose ids are the controls'.
    const auto chosen = static_cast<std::size_t>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, owner, nullptr));
    ::DestroyMenu(menu);
    // With three entries, id 3 gives entries[2] and id 0 gives none.
    return chosen >= 1 && chosen <= entries.size() ? std::optional<MainButton>(entries[chosen - 1].button) : std::nullopt;
}

void ItemListMenu::setNextChoice(std::optional<MainButton> choice)
{
    s_answered = true;
    s_nextChoice = choice;
}

std::vector<std::wstring> ItemListMenu::lastCaptions()
{
    return s_lastCaptions;
}
