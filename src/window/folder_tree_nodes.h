#pragma once

#include "ops/folder_tree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One node of the folder tree as a window shows it: its text (CP932), the
// folder it stands for and the node it sits under.
struct FolderTreeNode {
    std::string text;
    FolderRef folder;
    std::optional<std::size_t> parent;
};

// The tree's nodes in the order a window adds them, each parent before its
// children, and the one that is current. A node with children is shown
// unfolded: user folders are what the user came for.
struct FolderTreeNodes {
    std::vector<FolderTreeNode> nodes;
    std::optional<std::size_t> current;
};

FolderTreeNodes FolderTreeNodesOf(const FolderTree& tree);
