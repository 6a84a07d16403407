/*
 * Builds the folder tree from the loaded model definition and the chosen card, and finds root
 * nodes by their text. Building empties the tree first, so nodes held from before are no longer
 * valid and a caller must find its folder again by text.
 */
#include "ops/folder_tree.h"

#include "card/folder_items.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/folder_tree_control.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "ops/user_folder_node.h"

void BuildFolderTree(AppState& state)
{
    FolderTreeControl& tree = state.mainDlg->FolderTree();
    tree.DeleteAllNodes();

    const std::string& userFolderSection = Text(SystemText::UserFolderSection);
    TreeNode userFolderNode = kNoNode;
    for (const std::string& section : state.modelDef->sectionNames) {
        const TreeNode node = tree.InsertNode(kNoNode, section);
        if (section == userFolderSection) {
            userFolderNode = node;
        }
    }
    // Without a user-folder section there is no parent for such nodes, so the card is not read.
    if (userFolderNode == kNoNode) {
        return;
    }

    const CFolderDef userFolderList(*state.modelDef, userFolderSection, state.card.path, -1);
    // A user folder stays visible even when its MGR file is damaged, so it can still be removed.
    ReadFolderItems(userFolderList, IncompleteMgrFile::UseWhatWasRead, [&](std::vector<FolderItem>&& items) {
        for (const FolderItem& item : items) {
            const std::string date = FormatListDate(UserFolderTime(item.times));
            // SplitUserFolderNodeText must be able to get name and number back from this text when
            // the folder is opened.
            tree.InsertNode(userFolderNode, UserFolderNodeText(item.name, item.number, date));
        }
    });
}

TreeNode FindRootNode(FolderTreeControl& tree, const std::string& text)
{
    for (TreeNode node = tree.FirstNode(); node != kNoNode; node = tree.NextSibling(node)) {
        if (tree.NodeText(node) == text) {
            return node;
        }
    }
    return kNoNode;
}
