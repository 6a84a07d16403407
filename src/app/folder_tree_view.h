#pragma once

#include "ops/folder_tree.h"

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// Shows the typed folder tree in the tree widget: one node per section and
// below the user-folder root one per user folder, each carrying the folder
// it stands for; the selected folder's node is made current. Filling and
// selecting from here is no choice of the user: the widget's signals stay quiet.
void ShowFolderTree(QTreeWidget& widget, const FolderTree& tree);

// The folder a node of that tree stands for.
std::optional<FolderRef> FolderOfNode(const QTreeWidgetItem* node);
