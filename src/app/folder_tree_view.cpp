#include "app/folder_tree_view.h"

#include "app/qt_text.h"
#include "core/system_texts.h"
#include "ops/item_texts.h"

#include <QSignalBlocker>
#include <QTreeWidget>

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
    QTreeWidgetItem* current = nullptr;
    for (const std::string& section : tree.sections) {
        const FolderRef folder{section, std::nullopt};
        QTreeWidgetItem* root = MakeNode(section, folder);
        widget.addTopLevelItem(root);
        if (tree.selected == folder) {
            current = root;
        }
        if (!IsUserFolderList(folder)) {
            continue;
        }
        for (const UserFolder& userFolder : tree.userFolders) {
            const FolderRef inside{section, userFolder.number};
            QTreeWidgetItem* node = MakeNode(UserFolderNodeText(userFolder.name, userFolder.number, userFolder.times), inside);
            root->addChild(node);
            if (tree.selected == inside) {
                current = node;
            }
        }
        // User folders are what the user came for; they are shown, not folded away.
        root->setExpanded(true);
    }
    widget.setCurrentItem(current);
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
