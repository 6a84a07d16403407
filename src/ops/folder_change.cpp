#include "ops/folder_change.h"

#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_tree_control.h"
#include "ops/item_list_sync.h"
#include "ops/main_window_controls.h"

void FolderChangeThread(AppState& state)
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

void DriveChangeThread(AppState& state)
{
    {
        const NotReadyWhileRebuilding rebuilding(state);
        TakeCardChosenInList(state);
        if (CommitBeforeLeaving(state)) {
            FillItemList(state);
        }
    }
    UpdateFreeSpace(state);
}
