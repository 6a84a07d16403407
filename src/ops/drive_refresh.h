#pragma once

#include "ops/folder_tree_control.h"
#include "ops/item_list_control.h"

#include <filesystem>
#include <string>
#include <vector>

struct AppState;

// The card the list showed when the system took it away, and the list's
// changes that had not reached it. They wait here, where no commit finds
// them, until the card is back or the user gives them up.
struct RemovedCard {
    // Empty while no card has gone from under the list.
    std::filesystem::path card;
    // The model and the folder the list showed, to show them again.
    std::string model;
    TreeNode node = kNoNode;
    std::string nodeText;
    bool changed = false;
    std::vector<RowTexts> rows;
};

// The system's card roots changed (systemRoots, in its order); the --card
// folders stay listed whatever it says. The drive list gets the new roots
// and the chosen card stays chosen while it is there. When the card the list
// shows is gone, nothing more is written to it: the list is emptied, its
// changes go to removed, no card is chosen, and a message says so. When that
// card is back, still under the model and folder it was shown with, it is
// chosen again and the folder shown with the changes that waited. Runs on
// the command worker.
void RefreshDriveList(AppState& state, RemovedCard& removed, const std::vector<std::filesystem::path>& systemRoots);

// Before the user's choice of another model or card, or the end of the
// program: changes of a removed card are given up only when the user says
// so. True to go on (no changes wait, or the user gave them up); false to
// keep them, and then the model and drive lists show again what they
// showed. The removed card is forgotten when the user goes on.
bool LeaveRemovedCard(AppState& state, RemovedCard& removed);
