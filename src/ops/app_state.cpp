#include "ops/app_state.h"

bool ShowsUserFolderList(const AppState& state)
{
    return state.shown.folder && IsUserFolderList(*state.shown.folder);
}

bool ShowsInsideUserFolder(const AppState& state)
{
    return state.shown.folder && state.shown.folder->userFolder.has_value();
}
