#pragma once

struct AppState;

// While the items are the user folders themselves, the tree shows them as
// they are: a command that adds, removes or renames one calls this at its end.
void TreeFollowsUserFolderList(AppState& state);
