#pragma once

#include "window/main_dialog_template.h"

#include <array>
#include <optional>

// The keys the item list answers, apart from any window system's key codes.
enum class ListKey { Space, Return, Delete, F2, A };

// What a key or a double-click over the item list does, the same in every window.
enum class ListAction {
    // What a click on the button does, on the checked items as the button acts.
    PressButton,
    // Ticks or unticks the selected row.
    ToggleSelected,
    // Opens the selected row's item alone, whatever else is ticked: the user
    // points at one row, so a tick elsewhere would open what was not meant.
    OpenSelected,
};

struct ListKeyBinding {
    ListKey key;
    bool control;
    ListAction action;
    std::optional<MainButton> button; // the button pressed, for PressButton
};

inline constexpr std::array kListKeyBindings = {
    ListKeyBinding{ListKey::Delete, false, ListAction::PressButton, MainButton::Delete},
    ListKeyBinding{ListKey::F2, false, ListAction::PressButton, MainButton::Rename},
    ListKeyBinding{ListKey::A, true, ListAction::PressButton, MainButton::CheckAll},
    ListKeyBinding{ListKey::Space, false, ListAction::ToggleSelected, std::nullopt},
    ListKeyBinding{ListKey::Return, false, ListAction::OpenSelected, std::nullopt},
};

// The binding of the key, with Ctrl held or not; none for what the list keeps to itself.
std::optional<ListKeyBinding> ListKeyBindingFor(ListKey key, bool control);

// The buttons the item list's context menu offers, in its order; each entry
// carries its button's caption and acts as a click on the button does.
inline constexpr std::array kItemListMenu = {
    MainButton::Rename,   MainButton::Delete,     MainButton::Open,   MainButton::SaveToPc,
    MainButton::CheckAll, MainButton::UncheckAll, MainButton::MoveUp, MainButton::MoveDown,
};
