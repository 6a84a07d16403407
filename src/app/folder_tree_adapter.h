#pragma once

#include "ops/folder_tree_control.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The folder tree view as the commands see it. Workers call it from their
// thread; each call runs on the GUI thread. A node is the position of its
// item in the order the items were inserted since the tree was last emptied.
class FolderTreeAdapter : public FolderTreeControl {
public:
    explicit FolderTreeAdapter(QTreeWidget& tree);

    void DeleteAllNodes() override;
    TreeNode InsertNode(TreeNode parent, const std::string& text) override;
    TreeNode SelectedNode() override;
    void SelectNode(TreeNode node) override;
    TreeNode FirstNode() override;
    TreeNode NextSibling(TreeNode node) override;
    TreeNode FirstChild(TreeNode node) override;
    TreeNode ParentNode(TreeNode node) override;
    std::string NodeText(TreeNode node) override;

private:
    QTreeWidgetItem* ItemOf(TreeNode node) const;
    TreeNode NodeOf(const QTreeWidgetItem* item) const;

    QTreeWidget& m_tree;
    std::vector<QTreeWidgetItem*> m_items;
};
