/*
 * Rebuilds the tree's user folders from the items now listed.
 */
#include "ops/user_folder_list.h"

#include "ops/app_state.h"

void TreeFollowsUserFolderList(AppState& state)
{
    // Without this check, items of another list would enter the tree as user folders.
    if (!ShowsUserFolderList(state)) {
        return;
    }
    std::vector<UserFolder> folders;
    folders.reserve(state.items.Size());
    for (const FolderItem& item : state.items.All()) {
        folders.push_back({item.number, item.name, item.times});
    }
    state.tree.SetUserFolders(std::move(folders));
}
