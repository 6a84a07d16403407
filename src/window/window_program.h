#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class SingleInstanceLock;
struct AppState;

// Exit statuses of the window program.
inline constexpr int kExitDone = 0;
inline constexpr int kExitStartupFailed = 1;
inline constexpr int kExitUsage = 2;

// Tells the user something before or without the main window (a CP932 text), and returns once they have seen it.
using StartWarning = std::function<void(const std::string& text)>;

// Takes the program folder for this copy. False, once the user has been told,
// when another copy holds it; the caller then ends without touching the folder.
bool ClaimProgramFolder(SingleInstanceLock& lock, const StartWarning& warn);

// The window program's run over the program folder, from its arguments (the
// program's name left out) to its exit status: --card FOLDER (any number of
// times) adds a card root, --version only names the program; kExitUsage for
// any other argument, kExitStartupFailed when the folder is taken by another
// copy or the start-up failed, kExitDone once the window has closed.
// runWindow makes the window over the state, starts it and runs it until it
// closes; false when its start-up failed (the reason has been shown).
int RunWindowProgram(const std::vector<std::filesystem::path>& arguments, const std::filesystem::path& programDir,
                     const StartWarning& warn, const std::function<bool(AppState&)>& runWindow);
