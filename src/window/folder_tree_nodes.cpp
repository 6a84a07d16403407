/*
 * Flattens the folder tree into one list in which children name their parent by its index.
 */
#include "window/folder_tree_nodes.h"

#include "ops/item_texts.h"

FolderTreeNodes FolderTreeNodesOf(const FolderTree& tree)
{
    FolderTreeNodes shown;
    const auto add = [&](std::string text, const FolderRef& folder, std::optional<std::size_t> parent) {
        if (tree.selected == folder) {
            // Taken before the push, the size is the index this node is about to get.
            shown.current = shown.nodes.size();
        }
        shown.nodes.push_back({std::move(text), folder, parent});
        return shown.nodes.size() - 1;
    };
    for (const std::string& section : tree.sections) {
        const FolderRef folder{section, std::nullopt};
        const std::size_t root = add(section, folder, std::nullopt);
        // Only the section that lists user folders gets children.
        if (!IsUserFolderList(folder)) {
            continue;
        }
        for (const UserFolder& userFolder : tree.userFolders) {
            // The root's index stays right while the vector grows, where a pointer into it could
            // dangle.
            add(UserFolderNodeText(userFolder.name, userFolder.number, userFolder.times), {section, userFolder.number}, root);
        }
    }
    return shown;
}
