/*
 * Opens a handset model and a card on controls held in memory, so commands can run without a
 * window. The constructor ties the program state to those controls; Open then picks a model, loads
 * it and fills the folder tree. FindFolder and ShowFolder work on that tree, so they need an Open
 * that succeeded.
 */
#include "cli/card_view.h"

#include "cli/terminal_text.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "ops/user_folder_node.h"
#include "platform/platform.h"

#include <algorithm>

CardView::CardView(const std::filesystem::path& programDir, const std::filesystem::path& modelDir,
                   std::ostream* progressOut)
    : m_window(progressOut)
{
    InitProgramEnvironment(m_state, programDir);
    if (!modelDir.empty()) {
        // Replaces the whole list instead of adding to it, so it has to come after
        // InitProgramEnvironment.
        m_state.files.modelDirs = {modelDir};
    }
    // The state now points at a member of this same object, which is why a CardView must stay
    // uncopyable.
    m_state.mainDlg = &m_window;
}

std::vector<std::string> CardView::Models()
{
    FillModelList(m_state);
    return m_window.combos[MainWindowControls::kModelCombo].entries;
}

std::string CardView::NoModelsReason() const
{
    std::string folders;
    for (const std::filesystem::path& folder : m_state.files.modelDirs) {
        folders += (folders.empty() ? "" : " or ") + PathToTerminal(folder);
    }
    return "no model definition in " + folders;
}

std::optional<CardView::Failure> CardView::Open(const std::string& model, const std::filesystem::path& card)
{
    const std::vector<std::string> models = Models();
    if (models.empty()) {
        return Failure{NoModelsReason()};
    }
    // models holds at least one entry here. Its order is the combo box's, so the distance from
    // begin() serves as the row to select: the third model gives 2.
    const auto chosen = model.empty() ? models.begin() : std::find(models.begin(), models.end(), model);
    if (chosen == models.end()) {
        return Failure{"no such model: " + Cp932ToTerminal(model), true};
    }
    m_window.SelectComboEntry(MainWindowControls::kModelCombo, static_cast<int>(chosen - models.begin()));
    LoadModelDefinition(m_state);
    if (m_state.modelDef->sectionNames.empty()) {
        return Failure{"the model definition holds no folder: " + Cp932ToTerminal(*chosen)};
    }

    const std::vector<std::filesystem::path> roots =
        card.empty() ? platform::RemovableCardRoots() : std::vector<std::filesystem::path>{card};
    if (roots.empty()) {
        return Failure{"no removable card found; name the card folder with --card"};
    }
    std::error_code error;
    if (!std::filesystem::is_directory(roots.front(), error)) {
        return Failure{"no card folder at " + PathToTerminal(roots.front()), true};
    }
    ListCardRoots(m_state, {roots.front()});
    BuildFolderTree(m_state);
    return std::nullopt;
}

TreeNode CardView::FindFolder(const std::string& argument)
{
    FolderTreeControl& tree = m_window.tree;
    const std::string& userFolders = Text(SystemText::UserFolderSection);
    if (!argument.starts_with(userFolders + "/")) {
        return FindRootNode(tree, argument);
    }
    const std::string wanted = argument.substr(userFolders.size() + 1);
    // For "#12" the digits are compared as text, so "#012" does not match "12". A folder whose own
    // name begins with # can be found only by its number. Of several folders with one name, the
    // first in the tree wins.
    const bool byNumber = wanted.starts_with("#");
    for (TreeNode node = tree.FirstChild(FindRootNode(tree, userFolders)); node != kNoNode;
         node = tree.NextSibling(node)) {
        const std::optional<UserFolderNode> folder = SplitUserFolderNodeText(tree.NodeText(node));
        if (folder && (byNumber ? folder->numberText == wanted.substr(1) : folder->name == wanted)) {
            return node;
        }
    }
    return kNoNode;
}

void CardView::ShowFolder(TreeNode node)
{
    m_window.tree.SelectNode(node);
    ShowSelectedFolder(m_state);
}
