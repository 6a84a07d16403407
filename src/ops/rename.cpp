#include "ops/rename.h"

#include "config/folder_def.h"
#include "ops/app_state.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/user_folder_list.h"

Outcome RenameItems(AppState& state, Interaction& ui, const std::vector<int>& numbers)
{
    Outcome outcome;
    if (RefuseOnDamagedFolder(state, outcome)) {
        return outcome;
    }
    const std::int32_t maxNameLength =
        state.folderDef ? state.folderDef->m_maxNameLength : CFolderDef::kDefaultMaxNameLength;
    for (const int number : numbers) {
        FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        const std::optional<std::string> name = ui.AskName(item->name, maxNameLength);
        if (!name) {
            break;
        }
        item->name = *name;
        state.listChanged = true;
        outcome.Done(*name);
    }
    TreeFollowsUserFolderList(state);
    return outcome;
}
