#pragma once

#include "ops/transfer_options.h"
#include "ops/outcome.h"

#include <filesystem>
#include <optional>

class Interaction;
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
// options Setting.ini holds; returns the options. On failure the reason is
// logged and shown, and the caller ends the program. The items stay empty
// for ShowStartupFolder.
std::optional<TransferOptions> RunStartupSequence(AppState& state, Interaction& ui);

// The rest of start-up, which reads the card and so belongs on the command
// worker: the chosen folder's list and the free space. The program is ready
// for the user's choices once it ends.
Outcome ShowStartupFolder(AppState& state);

// Save and exit, with the options box as the user left it: the items go to
// the card, the settings to Setting.ini and the log is closed. Runs on the
// command worker. False, and nothing is saved, when the items could not be
// written and the user chose to keep them: the program then goes on.
bool SaveAndExit(AppState& state, Interaction& ui, const TransferOptions& options);
