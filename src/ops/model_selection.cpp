#include "ops/model_selection.h"

#include "config/model_files.h"
#include "core/ini_file.h"
#include "ops/app_state.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/folder_tree_control.h"
#include "ops/item_list_sync.h"
#include "ops/main_window_controls.h"

#include <algorithm>
#include <string>
#include <vector>

std::filesystem::path ModelFolder(const AppState& state)
{
    return state.modelDir.empty() ? state.programDir / "ini" : state.modelDir;
}

bool FillModelList(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    window.ResetCombo(MainWindowControls::kModelCombo);
    // Directory order is the file system's (hash order on Linux); sorted, the first
    // model, the one chosen without Setting.ini, is the same on every machine.
    std::vector<std::string> models = ListModelNames(ModelFolder(state));
    std::sort(models.begin(), models.end());
    for (const std::string& model : models) {
        window.AppendComboEntry(MainWindowControls::kModelCombo, model);
    }
    return window.ComboCount(MainWindowControls::kModelCombo) > 0;
}

void LoadModelDefinition(AppState& state)
{
    const std::string model = state.mainDlg->GetComboText(MainWindowControls::kModelCombo);
    state.modelDef = LoadModelDefinition(ModelFolder(state), model);
}

void ChangeModel(AppState& state)
{
    const NotReadyWhileRebuilding rebuilding(state);
    if (!CommitBeforeLeaving(state)) {
        return;
    }
    LoadModelDefinition(state);
    BuildFolderTree(state);
    FolderTreeControl& tree = state.mainDlg->FolderTree();
    tree.SelectNode(tree.FirstNode());
    ShowSelectedFolder(state);
}
