#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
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

// What the program says instead of opening its window: the version, the help,
// or why an argument is not taken. It needs no window and no display.
struct ArgumentsAnswer {
    std::string text; // ASCII, one or more lines, each ending in "\n"
    bool isError = false; // for the error output rather than the output
    int status = kExitDone;
};

// The answer the arguments (the program's name left out) ask for: --version
// only names the program, --help tells the options, and anything but those
// and --card FOLDER (any number of times) is a usage error. Nothing when the
// window is to open.
std::optional<ArgumentsAnswer> AnswerArguments(const std::vector<std::filesystem::path>& arguments);

// Writes the answer to out or err and flushes it; the answer's status, or
// kExitStartupFailed (said on err) when out would not take the text.
int WriteAnswer(const ArgumentsAnswer& answer, std::ostream& out, std::ostream& err);

// WriteAnswer on the program's standard output and error.
int PrintAnswer(const ArgumentsAnswer& answer);

// The program's UTF-8 arguments as the paths RunWindowProgram reads.
std::vector<std::filesystem::path> ArgumentPaths(const std::vector<std::string>& utf8);

// Gives the answer to the user; its exit status.
using AnswerShower = std::function<int(const ArgumentsAnswer& answer)>;

// Takes the program folder for this copy. False, once the user has been told,
// when another copy holds it; the caller then ends without touching the folder.
bool ClaimProgramFolder(SingleInstanceLock& lock, const StartWarning& warn);

// The window program's run over the program folder, from its arguments (the
// program's name left out) to its exit status: what AnswerArguments answers
// goes to showAnswer, which gives the status; kExitStartupFailed when the
// folder is taken by another copy or the start-up failed, kExitDone once the
// window has closed. runWindow makes the window over the state, starts it and
// runs it until it closes; false when its start-up failed (the reason has
// been shown).
int RunWindowProgram(const std::vector<std::filesystem::path>& arguments, const std::filesystem::path& programDir,
                     const StartWarning& warn, const AnswerShower& showAnswer,
                     const std::function<bool(AppState&)>& runWindow);
