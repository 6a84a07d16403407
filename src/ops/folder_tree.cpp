#include "ops/folder_tree.h"

#include "card/card_items.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/app_state.h"

#include <algorithm>

bool FolderTree::HasSection(const std::string& section) const
{
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

bool FolderTree::HasUserFolderRoot() const
{
    return HasSection(Text(SystemText::UserFolderSection));
}

const UserFolder* FolderTree::FindUserFolder(int number) const
{
    const auto found = std::find_if(userFolders.begin(), userFolders.end(),
                                    [number](const UserFolder& folder) { return folder.number == number; });
    return found == userFolders.end() ? nullptr : &*found;
}

bool FolderTree::Shows(const FolderRef& folder) const
{
    if (!folder.userFolder) {
        return HasSection(folder.section);
    }
    return folder.section == Text(SystemText::UserFolderSection) && HasUserFolderRoot()
           && FindUserFolder(*folder.userFolder) != nullptr;
}

std::optional<FolderRef> FolderTree::FirstFolder() const
{
    return sections.empty() ? std::nullopt : std::optional<FolderRef>(FolderRef{sections.front(), std::nullopt});
}

void FolderTree::SetUserFolders(std::vector<UserFolder> folders)
{
    std::stable_sort(folders.begin(), folders.end(),
                     [](const UserFolder& a, const UserFolder& b) { return a.number < b.number; });
    folders.erase(std::unique(folders.begin(), folders.end(),
                              [](const UserFolder& a, const UserFolder& b) { return a.number == b.number; }),
                  folders.end());
    userFolders = std::move(folders);
    if (selected && selected->userFolder && !Shows(*selected)) {
        selected = UserFolderList();
    }
}

FolderRef UserFolderList()
{
    return {Text(SystemText::UserFolderSection), std::nullopt};
}

bool IsUserFolderList(const FolderRef& folder)
{
    return folder == UserFolderList();
}

void BuildFolderTree(AppState& state)
{
    FolderTree& tree = state.tree;
    tree.sections = state.modelDef->sectionNames;
    tree.userFolders.clear();
    if (tree.HasUserFolderRoot()) {
        const CFolderDef userFolderList(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, -1);
        // A user folder stays visible even when its MGR file is damaged, so it can still be removed.
        ReadCardItems(userFolderList, IncompleteMgrFile::UseWhatWasRead, [&](CardItem&& item) {
            tree.userFolders.push_back({item.number, std::move(item.name), item.times});
        });
    }
    if (tree.selected && !tree.Shows(*tree.selected)) {
        tree.selected.reset();
    }
}
