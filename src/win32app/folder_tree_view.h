#pragma once

#include "ops/folder_tree.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <vector>

// The folder tree: one node per section and below the user-folder root one
// per user folder, each standing for its folder; the selected folder's node
// is made current. Filling and selecting from here is no choice of the user.
class FolderTreeView {
public:
    explicit FolderTreeView(HWND tree);

    void Show(const FolderTree& tree);
    // The folder of the node the tree has selected.
    std::optional<FolderRef> SelectedFolder() const;
    // The folder a selection change the tree reports chose, when the user made it.
    std::optional<FolderRef> ChosenByUser(const NMTREEVIEWW& change) const;

private:
    HTREEITEM AddNode(HTREEITEM parent, const std::string& text, const FolderRef& folder);
    std::optional<FolderRef> FolderOf(HTREEITEM node) const;

    HWND m_tree;
    // What each node stands for, by the index its lParam holds. The section
    // stays as the core gave it: CP932 characters that share one Unicode
    // code point would not convert back to the same bytes.
    std::vector<FolderRef> m_folders;
    bool m_filling = false;
};
