/*
 * Keeps a tree control's nodes in one vector, where a node's handle is its index. The shape of the
 * tree exists only as the parent handle stored with each node, so walks over children and siblings
 * scan the vector forward. Nodes are appended and never removed singly, which keeps handles valid
 * until the whole tree is cleared.
 */
#include "fake_folder_tree.h"

void FakeFolderTree::DeleteAllNodes()
{
    m_nodes.clear();
    // Handles start again at 0 after clearing, so an old selection would point at some new node.
    m_selected = kNoNode;
}

TreeNode FakeFolderTree::InsertNode(TreeNode parent, const std::string& text)
{
    // An unknown parent makes the node a root.
    m_nodes.push_back({Exists(parent) ? parent : kNoNode, text});
    return static_cast<TreeNode>(m_nodes.size()) - 1;
}

void FakeFolderTree::SelectNode(TreeNode node)
{
    m_selected = Exists(node) ? node : kNoNode;
}

TreeNode FakeFolderTree::FirstNode()
{
    return NextWithParent(kNoNode, kNoNode);
}

TreeNode FakeFolderTree::NextSibling(TreeNode node)
{
    return Exists(node) ? NextWithParent(m_nodes[static_cast<std::size_t>(node)].parent, node) : kNoNode;
}

TreeNode FakeFolderTree::FirstChild(TreeNode node)
{
    return Exists(node) ? NextWithParent(node, kNoNode) : kNoNode;
}

TreeNode FakeFolderTree::ParentNode(TreeNode node)
{
    return Exists(node) ? m_nodes[static_cast<std::size_t>(node)].parent : kNoNode;
}

std::string FakeFolderTree::NodeText(TreeNode node)
{
    return Exists(node) ? m_nodes[static_cast<std::size_t>(node)].text : std::string();
}

std::vector<std::string> FakeFolderTree::ChildTexts(TreeNode parent) const
{
    std::vector<std::string> texts;
    for (TreeNode node = NextWithParent(parent, kNoNode); node != kNoNode; node = NextWithParent(parent, node)) {
        texts.push_back(m_nodes[static_cast<std::size_t>(node)].text);
    }
    return texts;
}

TreeNode FakeFolderTree::Find(const std::string& text) const
{
    // Where texts repeat, the node inserted first wins.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].text == text) {
            return static_cast<TreeNode>(i);
        }
    }
    return kNoNode;
}

bool FakeFolderTree::Exists(TreeNode node) const
{
    return node >= 0 && node < static_cast<TreeNode>(m_nodes.size());
}

// Nodes are appended, so a parent's children are its nodes in storage order.
TreeNode FakeFolderTree::NextWithParent(TreeNode parent, TreeNode after) const
{
    // Passing kNoNode as after must start the scan at index 0. With nodes 1 and 2 under node 0, a
    // scan for parent 0 after 1 returns 2.
    for (TreeNode node = after + 1; node < static_cast<TreeNode>(m_nodes.size()); ++node) {
        if (m_nodes[static_cast<std::size_t>(node)].parent == parent) {
            return node;
        }
    }
    return kNoNode;
}
