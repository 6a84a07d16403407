/*
 * Keeps the tree as one flat vector: a node's handle is its index, and each entry stores its
 * parent's handle, kNoNode for a root. Sibling and child lookups scan forward for a matching
 * parent. Handles stay valid until DeleteAllNodes, after which InsertNode gives out the same
 * numbers again.
 */
#include "headless/memory_folder_tree.h"

void MemoryFolderTree::DeleteAllNodes()
{
    m_nodes.clear();
    // A kept handle would later select an unrelated new node.
    m_selected = kNoNode;
}

TreeNode MemoryFolderTree::InsertNode(TreeNode parent, const std::string& text)
{
    // An unknown parent makes the node a root, so it stays reachable.
    m_nodes.push_back({Exists(parent) ? parent : kNoNode, text});
    return static_cast<TreeNode>(m_nodes.size()) - 1;
}

void MemoryFolderTree::SelectNode(TreeNode node)
{
    m_selected = Exists(node) ? node : kNoNode;
}

TreeNode MemoryFolderTree::FirstNode()
{
    return NextWithParent(kNoNode, kNoNode);
}

TreeNode MemoryFolderTree::NextSibling(TreeNode node)
{
    return Exists(node) ? NextWithParent(m_nodes[static_cast<std::size_t>(node)].parent, node) : kNoNode;
}

TreeNode MemoryFolderTree::FirstChild(TreeNode node)
{
    return Exists(node) ? NextWithParent(node, kNoNode) : kNoNode;
}

TreeNode MemoryFolderTree::ParentNode(TreeNode node)
{
    return Exists(node) ? m_nodes[static_cast<std::size_t>(node)].parent : kNoNode;
}

std::string MemoryFolderTree::NodeText(TreeNode node)
{
    return Exists(node) ? m_nodes[static_cast<std::size_t>(node)].text : std::string();
}

std::vector<std::string> MemoryFolderTree::ChildTexts(TreeNode parent) const
{
    std::vector<std::string> texts;
    // An unknown parent gives an empty list, as no node stores such a handle.
    for (TreeNode node = NextWithParent(parent, kNoNode); node != kNoNode; node = NextWithParent(parent, node)) {
        texts.push_back(m_nodes[static_cast<std::size_t>(node)].text);
    }
    return texts;
}

TreeNode MemoryFolderTree::Find(const std::string& text) const
{
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].text == text) {
            return static_cast<TreeNode>(i);
        }
    }
    return kNoNode;
}

bool MemoryFolderTree::Exists(TreeNode node) const
{
    return node >= 0 && node < static_cast<TreeNode>(m_nodes.size());
}

// Nodes are appended, so a parent's children are its nodes in storage order.
TreeNode MemoryFolderTree::NextWithParent(TreeNode parent, TreeNode after) const
{
    // Starting from kNoNode reaches node 0 only if kNoNode is -1. With parents {kNoNode, 0, 0, 1},
    // parent 0 after 1 gives 2.
    for (TreeNode node = after + 1; node < static_cast<TreeNode>(m_nodes.size()); ++node) {
        if (m_nodes[static_cast<std::size_t>(node)].parent == parent) {
            return node;
        }
    }
    return kNoNode;
}
