#include "win32app/folder_tree_view.h"

#include "ops/item_texts.h"
#include "win32app/win32_text.h"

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
    HTREEITEM current = nullptr;
    for (const std::string& section : tree.sections) {
        const FolderRef folder{section, std::nullopt};
        HTREEITEM root = AddNode(TVI_ROOT, section, folder);
        if (tree.selected == folder) {
            current = root;
        }
        if (!IsUserFolderList(folder)) {
            continue;
        }
        for (const UserFolder& userFolder : tree.userFolders) {
            const FolderRef inside{section, userFolder.number};
            HTREEITEM node = AddNode(root, UserFolderNodeText(userFolder.name, userFolder.number, userFolder.times), inside);
            if (tree.selected == inside) {
                current = node;
            }
        }
        // User folders are what the user came for; they are shown, not folded away.
        TreeView_Expand(m_tree, root, TVE_EXPAND);
    }
    TreeView_SelectItem(m_tree, current);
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
