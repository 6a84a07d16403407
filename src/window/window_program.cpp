#include "window/window_program.h"

#include "core/single_instance_lock.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/program_files.h"
#include "ops/session.h"
#include "platform/platform.h"
#include "quillfern_version.h"

#include <algorithm>

namespace {

constexpr const char* kUsage = "usage: quillfern [--card FOLDER]... | --version | --help\n";

constexpr const char* kHelp =
    "Quillfern manages the media folders of a phone's miniSD card in a card reader.\n"
    "\n"
    "  --card FOLDER  adds FOLDER to the drive list as a card (any number of times)\n"
    "  --version      prints the program's name and version\n"
    "  --help         prints this help\n";

// The argument as the answer shows it: printable ASCII is shown, anything
// else would reach a terminal or a message box as it is, so it is left out.
std::string ShownArgument(const std::filesystem::path& argument)
{
    const std::u8string text = argument.u8string();
    const bool printable = !text.empty() && std::all_of(text.begin(), text.end(), [](char8_t c) {
        return c >= 0x20 && c < 0x7F;
    });
    return printable ? ": " + std::string(text.begin(), text.end()) : std::string();
}

} // namespace

std::optional<ArgumentsAnswer> AnswerArguments(const std::vector<std::filesystem::path>& arguments)
{
    bool version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help") {
            return ArgumentsAnswer{std::string(kUsage) + kHelp};
        }
        if (arguments[i] == "--version") {
            version = true;
        } else if (arguments[i] == "--card" && i + 1 < arguments.size()) {
            ++i;
        } else {
            return ArgumentsAnswer{"quillfern: unknown or incomplete argument" + ShownArgument(arguments[i]) +
                                       "\n" + kUsage,
                                   true, kExitUsage};
        }
    }
    if (version) {
        return ArgumentsAnswer{"quillfern " QUILLFERN_VERSION "\n"};
    }
    return std::nullopt;
}

int WriteAnswer(const ArgumentsAnswer& answer, std::ostream& out, std::ostream& err)
{
    (answer.isError ? err : out) << answer.text;
    // A full disk or a closed pipe loses the text unseen until it is flushed.
    if (!out.flush()) {
        err << "quillfern: the output could not be written\n";
        err.flush();
        return answer.status == kExitDone ? kExitStartupFailed : answer.status;
    }
    err.flush();
    return answer.status;
}

int PrintAnswer(const ArgumentsAnswer& answer)
{
    return WriteAnswer(answer, platform::StandardOutput(), platform::StandardError());
}

std::vector<std::filesystem::path> ArgumentPaths(const std::vector<std::string>& utf8)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string& argument : utf8) {
        paths.emplace_back(std::u8string(argument.begin(), argument.end()));
    }
    return paths;
}

bool ClaimProgramFolder(SingleInstanceLock& lock, const StartWarning& warn)
{
    // A folder that takes no lock file is no reason to refuse a start the program made before
    // the lock existed; only a copy known to be running keeps this one out.
    if (lock.TryLock() != SingleInstanceLock::Result::HeldByAnotherCopy) {
        return true;
    }
    warn(Text(SystemText::AnotherCopyRunning));
    return false;
}

int RunWindowProgram(const std::vector<std::filesystem::path>& arguments, const std::filesystem::path& programDir,
                     const StartWarning& warn, const AnswerShower& showAnswer,
                     const std::function<bool(AppState&)>& runWindow)
{
    platform::SuppressNoDiskDialogs();
    if (const std::optional<ArgumentsAnswer> answer = AnswerArguments(arguments)) {
        return showAnswer(*answer);
    }
    AppState state;
    // Answered above unless every argument is a --card FOLDER pair.
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        state.cardFolders.push_back(CardFolderFromArgument(arguments[i]));
    }
    // Taken before the window empties log.txt or touches Setting.ini, so a refused copy leaves
    // the running one's files alone; held until the window and its commands are gone.
    const std::filesystem::path lockDir = LocateProgramFiles(programDir).lockDir;
    std::error_code error;
    std::filesystem::create_directories(lockDir, error);
    SingleInstanceLock lock(lockDir);
    if (!ClaimProgramFolder(lock, warn)) {
        return kExitStartupFailed;
    }
    // The reason has been logged and shown; a script starting the program learns of it too.
    return runWindow(state) ? kExitDone : kExitStartupFailed;
}
