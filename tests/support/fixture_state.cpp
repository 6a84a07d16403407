#include "fixture_state.h"

#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_texts.h"

void ShowFixtureCard(AppState& state, const FixtureCard& card)
{
    state.modelDef = card.model();
    ListCardRoots(state, {card.root()});
    BuildFolderTree(state);
}

void OpenFolder(AppState& state, Interaction& ui, const std::string& section)
{
    ChangeFolder(state, ui, FolderRef{section, std::nullopt});
}

void OpenUserFolder(AppState& state, Interaction& ui, int number)
{
    ChangeFolder(state, ui, FolderRef{Text(SystemText::UserFolderSection), number});
}

std::vector<std::string> ColumnTexts(const FolderItems& items, ItemColumn column)
{
    std::vector<std::string> texts;
    for (const FolderItem& item : items.All()) {
        texts.push_back(ItemCellText(item, column));
    }
    return texts;
}
