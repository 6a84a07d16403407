#pragma once

#include <filesystem>

struct AppState;

// Sets the program folder, where the program's files are (beside it or in the
// user's folders) and the C library's locale (the user's, but numbers always
// with a decimal point).
void InitProgramEnvironment(AppState& state, const std::filesystem::path& programDir);

// What the main window does as it opens: the program environment, the log and
// its two opening lines.
void OpenSession(AppState& state, const std::filesystem::path& programDir);

// A folder given with --card as the drive list shows it and Setting.ini keeps
// it: absolute, so a later start from another folder finds it again, and
// without "." and ".." parts or a trailing separator.
std::filesystem::path CardFolderFromArgument(const std::filesystem::path& argument);

// The part of start-up the window waits for: every --card folder must be an
// existing folder; model list, drive list, and the model, card, folder and
// options Setting.ini holds. On failure the reason is logged and shown, and
// the caller ends the program. The list stays empty for ShowStartupFolder.
bool RunStartupSequence(AppState& state);

// The rest of start-up, which reads the card and so belongs on the command
// worker: the chosen folder's list and the free space. The program is ready
// for the user's choices once it ends.
void ShowStartupFolder(AppState& state);

// Save and exit: runs on the GUI thread while no command runs; ends the
// window, unless the list's changes could not be written and the user
// chose to keep them.
void SaveAndExit(AppState& state);
