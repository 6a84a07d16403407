/*
 * Checks the folder the items were read from; none gives false.
 */
#include "ops/app_state.h"

bool ShowsUserFolderList(const AppState& state)
{
    return state.shown.folder && IsUserFolderList(*state.shown.folder);
}
