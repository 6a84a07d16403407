#include "win32app/folder_tree_view.h"

#include "win32app/win32_text.h"
#include "window/folder_tree_nodes.h"

FolderTreeView::FolderTreeView(HWND tree)
    : m_tree(tree)
{
}

HTREEITEM FolderTreeView::AddNode(HTREEITEM parent, const std::string& text, const FolderRef& folder)
{
    std::wstring caption = FromCp932(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = caption.data();
    insert.item.lParam = static_cast<LPARAM>(m_folders.size());
    m_folders.push_back(folder);
    return TreeView_InsertItem(m_tree, &insert);
}

void FolderTreeView::Show(const FolderTree& tree)
{
    m_filling = true;
    TreeView_DeleteAllItems(m_tree);
    m_folders.clear();
    const FolderTreeNodes shown = FolderTreeNodesOf(tree);
    std::vector<HTREEITEM> items;
    for (const FolderTreeNode& node : shown.nodes) {
        items.push_back(AddNode(node.parent ? items[*node.parent] : TVI_ROOT, node.text, node.folder));
    }
    for (const FolderTreeNode& node : shown.nodes) {
        if (node.parent) {
            TreeView_Expand(m_tree, items[*node.parent], TVE_EXPAND);
        }
    }
    TreeView_SelectItem(m_tree, shown.current ? items[*shown.current] : nullptr);
    m_filling = false;
}

std::optional<FolderRef> FolderTreeView::FolderOf(HTREEITEM node) const
{
    if (node == nullptr) {
        return std::nullopt;
    }
    TVITEMW item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = node;
    if (!TreeView_GetItem(m_tree, &item) || item.lParam < 0 || static_cast<std::size_t>(item.lParam) >= m_folders.size()) {
        return std::nullopt;
    }
    return m_folders[static_cast<std::size_t>(item.lParam)];
}

std::optional<FolderRef> FolderTreeView::SelectedFolder() const
{
    return FolderOf(TreeView_GetSelection(m_tree));
}

std::optional<FolderRef> FolderTreeView::ChosenByUser(const NMTREEVIEWW& change) const
{
    if (m_filling) {
        return std::nullopt;
    }
    return FolderOf(change.itemNew.hItem);
}
