#pragma once

#include "ops/folder_tree_control.h"

#include <string>

struct AppState;

// Rebuilds the folder tree: one root per section of the loaded model
// definition, in byte order, and below the user-folder root one node per
// user folder on the chosen card.
void BuildFolderTree(AppState& state);

// The first root node whose text equals the text, byte for byte; kNoNode when none does.
TreeNode FindRootNode(FolderTreeControl& tree, const std::string& text);
