#include "ops/rename.h"

#include "config/folder_def.h"
#include "ops/app_state.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/removal_trash.h"
#include "ops/user_folder_list.h"

Outcome RenameItems(AppState& state, Interaction& ui, const std::vector<int>& numbers)
{
    Outcome outcome;
    if (RefuseOnDamagedFolder(state, outcome)) {
        return outcome;
    }
    const std::int32_t maxNameLength =
        state.folderDef ? state.folderDef->m_maxNameLength : CFolderDef::kDefaultMaxNameLength;
    std::vector<TrashedItem> formerNames;
    for (const int number : numbers) {
        FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        const std::optional<std::string> name = ui.AskName(item->name, maxNameLength);
        if (!name) {
            break;
        }
        formerNames.push_back({number, item->name, {}, {}, {}, {}});
        item->name = *name;
        state.listChanged = true;
        outcome.Done(*name);
    }
    KeepFormerNames(state, std::move(formerNames), outcome);
    TreeFollowsUserFolderList(state);
    return outcome;
}
