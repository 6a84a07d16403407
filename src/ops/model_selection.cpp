#include "ops/model_selection.h"

#include "config/model_files.h"
#include "core/ini_file.h"
#include "ops/app_state.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first folder that lists the model: a user's own file of a shipped model's name wins.
std::filesystem::path FolderOfModel(const AppState& state, const std::string& model)
{
    const std::vector<std::filesystem::path>& folders = state.files.modelDirs;
    for (const std::filesystem::path& folder : folders) {
        const std::vector<std::string> models = ListModelNames(folder);
        if (std::find(models.begin(), models.end(), model) != models.end()) {
            return folder;
        }
    }
    return folders.empty() ? std::filesystem::path() : folders.front();
}

} // namespace

bool FillModelList(AppState& state)
{
    // Directory order is the file system's (hash order on Linux); sorted, the first
    // model, the one chosen without Setting.ini, is the same on every machine.
    std::vector<std::string> models;
    for (const std::filesystem::path& folder : state.files.modelDirs) {
        const std::vector<std::string> found = ListModelNames(folder);
        models.insert(models.end(), found.begin(), found.end());
    }
    std::sort(models.begin(), models.end());
    models.erase(std::unique(models.begin(), models.end()), models.end());
    state.models = std::move(models);
    return !state.models.empty();
}

void LoadModelDefinition(AppState& state)
{
    state.modelDef = LoadModelDefinition(FolderOfModel(state, state.model), state.model);
}

Outcome ChangeModel(AppState& state, Interaction& ui, const std::string& model)
{
    state.model = model;
    if (!CommitBeforeLeaving(state, ui)) {
        return {};
    }
    LoadModelDefinition(state);
    BuildFolderTree(state);
    state.tree.selected = state.tree.FirstFolder();
    return FillItemList(state);
}
