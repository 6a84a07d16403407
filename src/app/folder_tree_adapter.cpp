/*
 * Lets commands address tree items by plain numbers. m_items leads from number to item, and a
 * number stored in each item leads back. The public calls go through RunOnGuiThread, so m_items is
 * touched on one thread only and needs no lock, while a calling worker waits for the result.
 * Numbers start again at 0 after DeleteAllNodes, so none may be kept across it.
 */
#include "app/folder_tree_adapter.h"

#include "app/gui_thread.h"
#include "app/qt_text.h"

#include <QTreeWidget>

namespace {

// The node's text as the core gave it: CP932 characters that share one
// Unicode code point would not convert back to the same bytes.
constexpr int kCp932TextRole = Qt::UserRole;
// The item's index in m_items, which NodeOf reads back.
constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

FolderTreeAdapter::FolderTreeAdapter(QTreeWidget& tree)
    : m_tree(tree)
{
}

void FolderTreeAdapter::DeleteAllNodes()
{
    RunOnGuiThread(&m_tree, [this] {
        m_tree.clear();
        // Clearing the tree deletes its items, so the pointers have to go in the same call.
        m_items.clear();
    });
}

TreeNode FolderTreeAdapter::InsertNode(TreeNode parent, const std::string& text)
{
    return RunOnGuiThread(&m_tree, [&] {
        QTreeWidgetItem* parentItem = ItemOf(parent);
        // A parent number that names no item puts the new item at the top level.
        auto* item = parentItem != nullptr ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(&m_tree);
        // Taken before the push_back below, so it equals the item's index: with three items
        // present the new one is number 3.
        const auto node = static_cast<TreeNode>(m_items.size());
        item->setText(0, FromCp932(text));
        item->setData(0, kCp932TextRole, QByteArray::fromStdString(text));
        item->setData(0, kNodeRole, node);
        m_items.push_back(item);
        // User folders are what the user came for; they are shown, not folded away.
        if (parentItem != nullptr) {
            parentItem->setExpanded(true);
        }
        return node;
    });
}

TreeNode FolderTreeAdapter::SelectedNode()
{
    return RunOnGuiThread(&m_tree, [this] { return NodeOf(m_tree.currentItem()); });
}

void FolderTreeAdapter::SelectNode(TreeNode node)
{
    // A number that names no item becomes a null pointer, which leaves the tree without a current
    // item.
    RunOnGuiThread(&m_tree, [this, node] { m_tree.setCurrentItem(ItemOf(node)); });
}

TreeNode FolderTreeAdapter::FirstNode()
{
    return RunOnGuiThread(&m_tree, [this] { return NodeOf(m_tree.topLevelItem(0)); });
}

TreeNode FolderTreeAdapter::NextSibling(TreeNode node)
{
    return RunOnGuiThread(&m_tree, [this, node] {
        QTreeWidgetItem* item = ItemOf(node);
        if (item == nullptr) {
            return kNoNode;
        }
        // Top-level items have no parent item, so their siblings are looked up in the tree itself.
        // Past the last sibling both lookups return null, which NodeOf turns into kNoNode.
        if (QTreeWidgetItem* parent = item->parent()) {
            return NodeOf(parent->child(parent->indexOfChild(item) + 1));
        }
        return NodeOf(m_tree.topLevelItem(m_tree.indexOfTopLevelItem(item) + 1));
    });
}

TreeNode FolderTreeAdapter::FirstChild(TreeNode node)
{
    return RunOnGuiThread(&m_tree, [this, node] {
        const QTreeWidgetItem* item = ItemOf(node);
        return item != nullptr ? NodeOf(item->child(0)) : kNoNode;
    });
}

TreeNode FolderTreeAdapter::ParentNode(TreeNode node)
{
    return RunOnGuiThread(&m_tree, [this, node] {
        const QTreeWidgetItem* item = ItemOf(node);
        return item != nullptr ? NodeOf(item->parent()) : kNoNode;
    });
}

std::string FolderTreeAdapter::NodeText(TreeNode node)
{
    return RunOnGuiThread(&m_tree, [this, node] {
        const QTreeWidgetItem* item = ItemOf(node);
        // The stored bytes are returned, not the displayed text. An unknown node gives an empty
        // string, just as a node without text does.
        return item != nullptr ? item->data(0, kCp932TextRole).toByteArray().toStdString() : std::string();
    });
}

QTreeWidgetItem* FolderTreeAdapter::ItemOf(TreeNode node) const
{
    // The range check catches negative numbers and those past the end, but not a stale number that
    // a refilled tree has given to another item.
    return node >= 0 && node < static_cast<TreeNode>(m_items.size()) ? m_items[static_cast<std::size_t>(node)]
                                                                       : nullptr;
}

TreeNode FolderTreeAdapter::NodeOf(const QTreeWidgetItem* item) const
{
    return item != nullptr ? item->data(0, kNodeRole).toInt() : kNoNode;
}
