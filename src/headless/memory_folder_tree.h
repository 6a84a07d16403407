#pragma once

#include "ops/folder_tree_control.h"

#include <string>
#include <vector>

// The folder tree in memory, for a window nobody sees: the command-line
// program's and the tests'. It keeps the node selected from program code,
// which a window would report as a selection.
class MemoryFolderTree : public FolderTreeControl {
public:
    void DeleteAllNodes() override;
    TreeNode InsertNode(TreeNode parent, const std::string& text) override;
    TreeNode SelectedNode() override { return m_selected; }
    void SelectNode(TreeNode node) override;
    TreeNode FirstNode() override;
    TreeNode NextSibling(TreeNode node) override;
    TreeNode FirstChild(TreeNode node) override;
    TreeNode ParentNode(TreeNode node) override;
    std::string NodeText(TreeNode node) override;

    // The texts of the node's children in order (kNoNode: the roots).
    std::vector<std::string> ChildTexts(TreeNode parent) const;
    // The first node with the text, or kNoNode.
    TreeNode Find(const std::string& text) const;

private:
    struct Node {
        TreeNode parent;
        std::string text;
    };
    bool Exists(TreeNode node) const;
    TreeNode NextWithParent(TreeNode parent, TreeNode after) const;

    std::vector<Node> m_nodes;
    TreeNode m_selected = kNoNode;
};
