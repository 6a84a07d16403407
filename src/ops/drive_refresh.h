#pragma once

#include "ops/folder_items.h"
#include "ops/folder_tree.h"
#include "ops/outcome.h"
#include "platform/platform.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Interaction;
struct AppState;

// The card the list showed when the system took it away, and the items'
// changes that had not reached it. They wait here, where no commit finds
// them, until the card is back or the user gives them up.
struct RemovedCard {
    // Empty while no card has gone from under the list.
    std::filesystem::path card;
    // What that card was when chosen: only the same card, back at its
    // place, is shown again with the changes, never another one put there.
    std::optional<platform::CardIdentity> identity;
    // The model and the folder the list showed, to show them again.
    std::string model;
    std::optional<FolderRef> folder;
    bool changed = false;
    FolderItems items;
};

// The system's card roots changed (systemRoots, in its order); the --card
// folders stay listed whatever it says. The drive list gets the new roots
// and the chosen card stays chosen while it is there. When the card the list
// shows is gone, nothing more is written to it: the items are emptied, their
// changes go to removed, no card is chosen, and the outcome says so. When
// that card is back, still under the model and folder it was shown with, it
// is chosen again and the folder shown with the changes that waited; another
// card at its place waits for the user's choice. Runs on the command worker.
Outcome RefreshDriveList(AppState& state, RemovedCard& removed, const std::vector<std::filesystem::path>& systemRoots);

// Before the user's choice of another model or card, or the end of the
// program: changes of a removed card are given up only when the user says
// so. True to go on (no changes wait, or the user gave them up); false to
// keep them, and then nothing is chosen instead. The removed card is
// forgotten when the user goes on.
bool LeaveRemovedCard(Interaction& ui, RemovedCard& removed);
