#pragma once

#include <string>

// A node of the folder tree, valid until the tree is emptied.
using TreeNode = int;
inline constexpr TreeNode kNoNode = -1;

// What the commands need of the folder tree. A worker calls these from its
// thread; the window carries each call out on its GUI thread. Node texts are
// CP932. Asking about kNoNode (or a node that is gone) gives kNoNode or "".
class FolderTreeControl {
public:
    virtual ~FolderTreeControl() = default;

    virtual void DeleteAllNodes() = 0;
    // Appends a node with the text below the parent (kNoNode: a root).
    virtual TreeNode InsertNode(TreeNode parent, const std::string& text) = 0;

    virtual TreeNode SelectedNode() = 0;
    // Selecting a node from program code tells the window as a user's
    // selection would; the window ignores it while the program is not ready.
    virtual void SelectNode(TreeNode node) = 0;

    virtual TreeNode FirstNode() = 0;
    virtual TreeNode NextSibling(TreeNode node) = 0;
    virtual TreeNode FirstChild(TreeNode node) = 0;
    virtual TreeNode ParentNode(TreeNode node) = 0;
    virtual std::string NodeText(TreeNode node) = 0;
};
