/*
 * Brings an AppState to the situations tests start from by running the program's own operations on
 * a fixture card. The longer openers show the card, write its files, build the tree again and only
 * then change to the folder, so that the folder is opened with its files in place.
 */
#include "fixture_state.h"

#include "config/folder_def.h"
#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_texts.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

void GiveShownFolderLimits(AppState& state, const PhoneLimits& limits)
{
    // The definition is shared, so a changed copy takes its place and other holders keep the old
    // one. A folder must already be shown, as the pointer is dereferenced.
    auto folder = std::make_shared<CFolderDef>(*state.folderDef);
    folder->m_phoneLimits = limits;
    state.folderDef = std::move(folder);
}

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

void OpenNamedItemsInB(AppState& state, Interaction& ui, const FixtureCard& card, const std::vector<std::string>& names)
{
    ShowFixtureCard(state, card);
    const CFolderDef b = card.Folder("B");
    std::filesystem::create_directories(b.GetFolderPath());
    FixtureCard::Slots slots;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name gets number 10 and the file ABC0010.JPG. Up to 90 names keep the number
        // at two digits, 10 to 99.
        const int number = 10 + static_cast<int>(i);
        slots.emplace_back(number, names[i]);
        std::ofstream(b.GetFolderPath() / ("ABC00" + std::to_string(number) + ".JPG")) << "data " << number;
    }
    card.WriteMgr(b, 0, slots);
    BuildFolderTree(state);
    OpenFolder(state, ui, "B");
}

void OpenTickedUserFolderList(AppState& state, Interaction& ui, const FixtureCard& card)
{
    ShowFixtureCard(state, card);
    const std::string section = Text(SystemText::UserFolderSection);
    card.WriteMgr(card.Folder(section), 0, {{0, "Trip"}, {5, "Work"}});
    BuildFolderTree(state);
    OpenFolder(state, ui, section);
    // Ticking comes last, once opening the folder has filled the list.
    state.items.SetAllChecked(true);
}

std::vector<std::string> ColumnTexts(const FolderItems& items, ItemColumn column)
{
    std::vector<std::string> texts;
    for (const FolderItem& item : items.All()) {
        texts.push_back(ItemCellText(item, column));
    }
    return texts;
}
