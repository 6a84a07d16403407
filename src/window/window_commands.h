#pragma once

#include "ops/transfer_options.h"
#include "ops/outcome.h"
#include "window/main_dialog_template.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Interaction;
struct AppState;
struct RemovedCard;

// What each of the window's choices runs on the command worker, the same in
// every window; the window gathers the inputs on its GUI thread first.

// A button that starts a card command on the checked items.
struct CardCommand {
    MainButton button;
    Outcome (*run)(AppState& state, Interaction& ui);
    // Writes to the card, so it runs only while the card chosen may be written.
    bool writes;
};
extern const std::array<CardCommand, 7> kCardCommands;

Outcome RunCardCommand(const CardCommand& command, AppState& state, Interaction& ui);
// The window menu's entry, with Ctrl+Z beside it, that puts the last
// removal or rename from the chosen card back.
inline constexpr std::string_view kUndoMenuText = "元に戻す(&Z)";
inline constexpr std::string_view kUndoShortcutText = "Ctrl+Z";
Outcome UndoOnCard(AppState& state, Interaction& ui);
// Opens the one item the user pointed at in the list; over the list of user
// folders, that folder, as choosing it in the tree does.
Outcome OpenListItem(AppState& state, Interaction& ui, int number);
// Moves the item one place up or down in the order the phone shows.
Outcome MoveItemOnCard(AppState& state, int number, bool up);
// Copies the dropped files and folders onto the card, as the options box asks.
Outcome TransferDroppedFiles(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& paths,
                             const TransferOptions& options);
// For tests: every window's drop runs this in place of the card transfer from
// now on, so a test sees what a drop carries; an empty one brings the
// transfer back. Set it while no command runs.
using DropTransfer = std::function<Outcome(AppState&, Interaction&, const std::vector<std::filesystem::path>&,
                                           const TransferOptions&)>;
void UseDropTransfer(DropTransfer transfer);
// Another model or card chosen in its list; a card taken out with changes
// is settled with the user first.
Outcome ChooseModel(AppState& state, Interaction& ui, RemovedCard& removed, const std::string& model);
Outcome ChooseCard(AppState& state, Interaction& ui, RemovedCard& removed, const std::filesystem::path& root);
// Opens the log and runs the start-up sequence; startWatching starts hearing
// of the volumes in between, before the drive list is filled, so no card
// inserted meanwhile goes unseen. The options to show, or nothing when the
// program must end (the reason has been logged and shown).
std::optional<TransferOptions> StartSession(AppState& state, Interaction& ui, const std::filesystem::path& programDir,
                                           const std::function<void()>& startWatching);
// True when the program may end: the changes are on the card, or the user let them go.
bool SaveForExit(AppState& state, Interaction& ui, RemovedCard& removed, const TransferOptions& options);
