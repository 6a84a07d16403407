#include "ops/folder_change.h"

#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_tree.h"
#include "ops/folder_tree_control.h"
#include "ops/item_list_sync.h"
#include "ops/main_window_controls.h"
#include "ops/user_folder_node.h"

#include <optional>
#include <string>

void ChangeFolder(AppState& state)
{
    if (!state.ready) {
        return;
    }
    const NotReadyWhileRebuilding rebuilding(state);
    if (CommitBeforeLeaving(state)) {
        ShowSelectedFolder(state);
    }
}

void ShowSelectedFolder(AppState& state)
{
    FolderTreeControl& tree = state.mainDlg->FolderTree();
    const TreeNode node = tree.SelectedNode();
    state.inUserFolder = node != kNoNode && tree.ParentNode(node) != kNoNode;
    state.onUserFolderList = node != kNoNode && tree.NodeText(node) == Text(SystemText::UserFolderSection);
    state.mainDlg->SetOpenButtonText(
        Text(state.onUserFolderList ? SystemText::CreateFolderButton : SystemText::OpenButton));
    FillItemList(state);
}

namespace {

// The node selected before a rebuild, by its text: the text is how a node is
// turned back into a folder.
struct SelectedFolderText {
    std::string text;
    bool userFolder = false;
};

SelectedFolderText RememberSelectedFolder(FolderTreeControl& tree)
{
    const TreeNode node = tree.SelectedNode();
    if (node == kNoNode) {
        return {};
    }
    return {tree.NodeText(node), tree.ParentNode(node) != kNoNode};
}

// A user folder is the same one when name and number agree; its date is that
// of a data file, which differs from card to card.
bool SameUserFolder(const std::string& a, const std::string& b)
{
    const std::optional<UserFolderNode> left = SplitUserFolderNodeText(a);
    const std::optional<UserFolderNode> right = SplitUserFolderNodeText(b);
    return left && right && left->name == right->name && left->numberText == right->numberText;
}

// The node of the rebuilt tree that stands for the folder selected before. A
// user folder the new card does not have gives way to the user-folder list,
// where the user sees what the new card holds instead.
TreeNode FindAgain(FolderTreeControl& tree, const SelectedFolderText& selected)
{
    if (!selected.userFolder) {
        return FindRootNode(tree, selected.text);
    }
    const TreeNode userFolders = FindRootNode(tree, Text(SystemText::UserFolderSection));
    if (userFolders == kNoNode) {
        return kNoNode;
    }
    for (TreeNode node = tree.FirstChild(userFolders); node != kNoNode; node = tree.NextSibling(node)) {
        if (SameUserFolder(tree.NodeText(node), selected.text)) {
            return node;
        }
    }
    return userFolders;
}

} // namespace

void ChangeCard(AppState& state)
{
    {
        const NotReadyWhileRebuilding rebuilding(state);
        TakeCardChosenInList(state);
        if (CommitBeforeLeaving(state)) {
            // The user folders below the tree's user-folder node are those of a card; kept,
            // a node of the card left would open the folder of its number on the new card.
            FolderTreeControl& tree = state.mainDlg->FolderTree();
            const SelectedFolderText selected = RememberSelectedFolder(tree);
            BuildFolderTree(state);
            const TreeNode node = FindAgain(tree, selected);
            tree.SelectNode(node != kNoNode ? node : tree.FirstNode());
            ShowSelectedFolder(state);
        }
    }
    UpdateFreeSpace(state);
}
