#pragma once

struct AppState;

// Button 1001. In a folder ("開く"): opens each checked item's data file on
// the card with the program the desktop associates with it. On the
// user-folder list ("フォルダ作成"): asks for a name and makes a new user
// folder under the lowest free number; the folder is made on the card
// before its row is added, and a folder that cannot be made gets no row.
// Runs on the worker, with the controls disabled.
void OpenThread(AppState& state);
