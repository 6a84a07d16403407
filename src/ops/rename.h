#pragma once

struct AppState;

// Asks, for each checked row from the top, for a new name in the name
// dialog and puts it in the row's name column as typed; the first cancel
// ends the command. The names reach the MGR files at the next commit, cut
// to the folder's name limit. On the user-folder list it renames user
// folders. Runs on the worker, with the controls disabled.
void RenameThread(AppState& state);
