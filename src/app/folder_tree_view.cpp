#include "app/folder_tree_view.h"

#include "app/qt_text.h"
#include "core/system_texts.h"
#include "window/folder_tree_nodes.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include <vector>

namespace {

// The section as the core gave it: CP932 characters that share one Unicode
// code point would not convert back to the same bytes.
constexpr int kSectionRole = Qt::UserRole;
constexpr int kUserFolderRole = Qt::UserRole + 1;

QTreeWidgetItem* MakeNode(const std::string& text, const FolderRef& folder)
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, FromCp932(text));
    node->setData(0, kSectionRole, QByteArray::fromStdString(folder.section));
    if (folder.userFolder) {
        node->setData(0, kUserFolderRole, *folder.userFolder);
    }
    return node;
}

} // namespace

void ShowFolderTree(QTreeWidget& widget, const FolderTree& tree)
{
    const QSignalBlocker blocker(widget);
    widget.clear();
    const FolderTreeNodes shown = FolderTreeNodesOf(tree);
    std::vector<QTreeWidgetItem*> items;
    for (const FolderTreeNode& node : shown.nodes) {
        QTreeWidgetItem* item = MakeNode(node.text, node.folder);
        if (node.parent) {
            items[*node.parent]->addChild(item);
            items[*node.parent]->setExpanded(true);
        } else {
            widget.addTopLevelItem(item);
        }
        items.push_back(item);
    }
    widget.setCurrentItem(shown.current ? items[*shown.current] : nullptr);
}

std::optional<FolderRef> FolderOfNode(const QTreeWidgetItem* node)
{
    if (node == nullptr) {
        return std::nullopt;
    }
    FolderRef folder{node->data(0, kSectionRole).toByteArray().toStdString(), std::nullopt};
    const QVariant userFolder = node->data(0, kUserFolderRole);
    if (userFolder.isValid()) {
        folder.userFolder = userFolder.toInt();
    }
    return folder;
}
