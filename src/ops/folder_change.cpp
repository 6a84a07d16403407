#include "ops/folder_change.h"

#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/item_list_sync.h"

#include <optional>

Outcome ChangeFolder(AppState& state, Interaction& ui, const FolderRef& folder)
{
    state.tree.selected = folder;
    return CommitBeforeLeaving(state, ui) ? FillItemList(state) : Outcome{};
}

namespace {

// The folder of the rebuilt tree that stands for the one selected before. A
// user folder is the same one when name and number agree; one the new card
// does not have gives way to the user-folder list, where the user sees what
// the new card holds instead.
std::optional<FolderRef> FindAgain(const FolderTree& tree, const std::optional<FolderRef>& before,
                                   const std::string& nameBefore)
{
    if (!before) {
        return tree.FirstFolder();
    }
    if (!before->userFolder) {
        return tree.Shows(*before) ? before : tree.FirstFolder();
    }
    const UserFolder* folder = tree.FindUserFolder(*before->userFolder);
    if (folder != nullptr && folder->name == nameBefore) {
        return before;
    }
    return tree.HasUserFolderRoot() ? std::optional<FolderRef>(UserFolderList()) : tree.FirstFolder();
}

} // namespace

Outcome ChangeCard(AppState& state, Interaction& ui, const std::filesystem::path& root)
{
    Outcome outcome;
    // The items go to the card they were read from, under its claim, before another is claimed.
    if (CommitBeforeLeaving(state, ui)) {
        const std::optional<std::size_t> position = CardPosition(state, root);
        SetChosenCard(state, position ? state.cardRoots[*position] : CardRoot{});
        // The user folders below the tree's user-folder root are those of a card; kept,
        // a user folder of the card left would open the folder of its number on the new card.
        const std::optional<FolderRef> before = state.tree.selected;
        const UserFolder* userFolder =
            before && before->userFolder ? state.tree.FindUserFolder(*before->userFolder) : nullptr;
        const std::string nameBefore = userFolder != nullptr ? userFolder->name : std::string();
        BuildFolderTree(state);
        state.tree.selected = FindAgain(state.tree, before, nameBefore);
        outcome = FillItemList(state);
    }
    UpdateFreeSpace(state);
    return outcome;
}
