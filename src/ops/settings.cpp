#include "ops/settings.h"

#include "config/ascii_case.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/combo_entries.h"
#include "ops/drives.h"
#include "ops/folder_tree.h"
#include "ops/folder_tree_control.h"
#include "ops/main_window_controls.h"
#include "ops/model_selection.h"

namespace {

// Every key lives in the section with the empty name.
const std::string kSection;
constexpr int kOptionCount = 2;
// A user folder is stored by its first bytes only; "[" + three bytes + "]" is the form found again.
constexpr std::size_t kUserFolderKeyLength = 5;

std::filesystem::path SettingsPath(const AppState& state)
{
    return state.files.settingsDir / "Setting.ini";
}

std::string Indexed(const char* key, int index)
{
    return key + FormatNumber(index, 0);
}

// A model is found by the beginning of its name, ignoring the case of ASCII
// letters; an empty text therefore finds the first.
void SelectModelEntry(MainWindowControls& window, const std::string& text)
{
    const std::string wanted = ToLowerAscii(text);
    SelectFirstComboEntry(window, MainWindowControls::kModelCombo,
                     [&](const std::string& entry) { return ToLowerAscii(entry).starts_with(wanted); });
}

// Card roots are paths: a stored one is found again only whole and in its own
// case, so a card that has gone is never replaced by one whose name merely begins alike.
void ChooseStoredCard(AppState& state, const std::string& text)
{
    ChooseCard(state, [&](const CardRoot& root) { return !root.text.empty() && root.text == text; });
}

bool NamesUserFolder(const std::string& value)
{
    return value.size() >= kUserFolderKeyLength && value.front() == '[' && value.find(']') == kUserFolderKeyLength - 1;
}

TreeNode FindUserFolder(FolderTreeControl& tree, const std::string& key)
{
    const TreeNode userFolders = FindRootNode(tree, Text(SystemText::UserFolderSection));
    if (userFolders == kNoNode) {
        return kNoNode;
    }
    for (TreeNode node = tree.FirstChild(userFolders); node != kNoNode; node = tree.NextSibling(node)) {
        if (tree.NodeText(node).find(key) != std::string::npos) {
            return node;
        }
    }
    return kNoNode;
}

void SelectStoredFolder(FolderTreeControl& tree, const std::string& value)
{
    const TreeNode node = NamesUserFolder(value) ? FindUserFolder(tree, value) : FindRootNode(tree, value);
    tree.SelectNode(node != kNoNode ? node : tree.FirstNode());
}

std::string StoredFolderText(FolderTreeControl& tree, TreeNode node)
{
    const std::string text = tree.NodeText(node);
    return tree.ParentNode(node) != kNoNode ? text.substr(0, kUserFolderKeyLength) : text;
}

} // namespace

void RestoreSettings(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    FolderTreeControl& tree = window.FolderTree();
    CIniFile settings;
    if (settings.Load(SettingsPath(state))) {
        SelectModelEntry(window, settings.GetString(kSection, "MACHINE"));
        ChooseStoredCard(state, settings.GetString(kSection, "DRIVE"));
        LoadModelDefinition(state);
        BuildFolderTree(state);
        SelectStoredFolder(tree, settings.GetString(kSection, "FOLDER"));
    } else {
        window.SelectComboEntry(MainWindowControls::kModelCombo, 0);
        LoadModelDefinition(state);
        BuildFolderTree(state);
        tree.SelectNode(tree.FirstNode());
    }

    for (int index = 0; index < kOptionCount; ++index) {
        window.SetEditText(index, settings.GetString(kSection, Indexed("EDIT", index)));
        // Only a stored 1 ticks a box: a value edited by hand into anything else shows it clear.
        window.SetChecked(index, settings.GetInt(kSection, Indexed("CHECKBOX", index)) == 1);
    }
    window.UpdateOptionControls();
}

void SaveSettings(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    FolderTreeControl& tree = window.FolderTree();
    CIniFile settings;
    if (const std::string model = window.GetComboText(MainWindowControls::kModelCombo); !model.empty()) {
        settings.SetString(kSection, "MACHINE", model);
    }
    if (const TreeNode node = tree.SelectedNode(); node != kNoNode) {
        settings.SetString(kSection, "FOLDER", StoredFolderText(tree, node));
    }
    for (int index = 0; index < kOptionCount; ++index) {
        settings.SetString(kSection, Indexed("EDIT", index), window.GetEditText(index));
        settings.SetInt(kSection, Indexed("CHECKBOX", index), window.IsChecked(index) ? 1 : 0);
    }
    if (!state.card.text.empty()) {
        settings.SetString(kSection, "DRIVE", state.card.text);
    } else if (!state.card.path.empty()) {
        WriteLog(Text(SystemText::DriveNotStorable) + NativePathToCp932Lossy(state.card.path));
    }
    // An installed copy's settings folder is made on the first save.
    std::error_code error;
    std::filesystem::create_directories(state.files.settingsDir, error);
    if (!settings.Save(SettingsPath(state))) {
        WriteLog(Text(SystemText::SettingsNotSaved));
    }
}
