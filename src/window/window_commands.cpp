/*
 * Ties the window's choices to the operations they run. Commands that write the card go through
 * WriteToChosenCard, by the flag in the table or by a call in their own function. Choosing a model
 * or a card and leaving the program first ask LeaveRemovedCard, and go no further when it returns
 * false.
 */
#include "window/window_commands.h"

#include "ops/app_state.h"
#include "ops/card_writes.h"
#include "ops/delete_items.h"
#include "ops/display_order.h"
#include "ops/drive_refresh.h"
#include "ops/folder_change.h"
#include "ops/model_selection.h"
#include "ops/open_items.h"
#include "ops/rename.h"
#include "ops/save_to_pc.h"
#include "ops/session.h"
#include "ops/transfer.h"
#include "ops/undo.h"
#include "window/card_ejection.h"

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// CardCommand. They read the ticked numbers when the command runs, not when the table is built.
const std::array<CardCommand, 7> kCardCommands = {{
    {MainButton::Rename, [](AppState& state, Interaction& ui) { return RenameItems(state, ui, state.items.CheckedNumbers()); }, true},
    {MainButton::Delete, [](AppState& state, Interaction& ui) { return DeleteItems(state, ui, state.items.CheckedNumbers()); }, true},
    // Over the list of user folders the button makes a folder, which writes; opening items does not.
    {MainButton::Open,
     [](AppState& state, Interaction& ui) {
         // The flag holds for the whole button, so it stays false and the one branch that writes
         // wraps itself.
         return ShowsUserFolderList(state) ? WriteToChosenCard(state, [&] { return CreateUserFolder(state, ui); })
                                           : OpenItems(state, ui, state.items.CheckedNumbers());
     },
     false},
    {MainButton::InitFolder, [](AppState& state, Interaction& ui) { return InitFolder(state, ui); }, true},
    {MainButton::SaveToPc, [](AppState& state, Interaction& ui) { return SaveItemsToPc(state, ui, state.items.CheckedNumbers()); }, false},
    {MainButton::Shuffle, [](AppState& state, Interaction&) { return ShuffleItems(state); }, true},
    // Its commit asks for the card's claim itself; with nothing to commit, a card another copy writes to may go too.
    {MainButton::Eject, EjectChosenCard, false},
}};

Outcome RunCardCommand(const CardCommand& command, AppState& state, Interaction& ui)
{
    const auto run = [&] { return command.run(state, ui); };
    return command.writes ? WriteToChosenCard(state, run) : run();
}

Outcome UndoOnCard(AppState& state, Interaction& ui)
{
    return WriteToChosenCard(state, [&] { return UndoRemoval(state, ui); });
}

Outcome OpenListItem(AppState& state, Interaction& ui, int number)
{
    // The number means an item inside a folder, but a user folder over the list of those folders.
    if (!ShowsUserFolderList(state)) {
        return OpenItems(state, ui, {number});
    }
    FolderRef folder = UserFolderList();
    folder.userFolder = number;
    // A number whose folder the tree does not show changes nothing and yields an empty Outcome.
    return state.tree.Shows(folder) ? ChangeFolder(state, ui, folder) : Outcome{};
}

Outcome MoveItemOnCard(AppState& state, int number, bool up)
{
    const MoveDirection direction = up ? MoveDirection::Up : MoveDirection::Down;
    return WriteToChosenCard(state, [&] { return MoveItem(state, number, direction); });
}

namespace {

DropTransfer& ReplacedDropTransfer()
{
    // One object for the whole program, made on first use, so setting and reading reach the same
    // function whatever the order in which source files are initialized.
    static DropTransfer transfer;
    return transfer;
}

} // namespace

Outcome TransferDroppedFiles(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& paths,
                             const TransferOptions& options)
{
    return WriteToChosenCard(state, [&] {
        // Looked up inside the write, so a replacement runs under the same condition as the real
        // transfer. An empty std::function counts as false and leads to TransferFiles.
        const DropTransfer& replaced = ReplacedDropTransfer();
        return replaced ? replaced(state, ui, paths, options) : TransferFiles(state, ui, paths, options);
    });
}

void UseDropTransfer(DropTransfer transfer)
{
    ReplacedDropTransfer() = std::move(transfer);
}

Outcome ChooseModel(AppState& state, Interaction& ui, RemovedCard& removed, const std::string& model)
{
    // When the removed card is not settled, the model stays as it is and the Outcome is empty.
    return LeaveRemovedCard(ui, removed) ? ChangeModel(state, ui, model) : Outcome{};
}

Outcome ChooseCard(AppState& state, Interaction& ui, RemovedCard& removed, const std::filesystem::path& root)
{
    return LeaveRemovedCard(ui, removed) ? ChangeCard(state, ui, root) : Outcome{};
}

bool SaveForExit(AppState& state, Interaction& ui, RemovedCard& removed, const TransferOptions& options)
{
    // The order matters: && skips SaveAndExit when LeaveRemovedCard returns false, and the program
    // then stays open.
    return LeaveRemovedCard(ui, removed) && SaveAndExit(state, ui, options);
}

std::optional<TransferOptions> StartSession(AppState& state, Interaction& ui, const std::filesystem::path& programDir,
                                           const std::function<void()>& startWatching)
{
    OpenSession(state, programDir);
    // Must hold a callable, as calling an empty std::function throws.
    startWatching();
    return RunStartupSequence(state, ui);
}
