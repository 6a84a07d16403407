#include "window/window_program.h"

#include "core/single_instance_lock.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/program_files.h"
#include "ops/session.h"
#include "platform/platform.h"
#include "quillfern_version.h"

#include <cstdio>

namespace {

enum class Arguments { Run, ShowVersion, Usage };

// It reads no argument but --card FOLDER and --version.
Arguments ParseArguments(const std::vector<std::filesystem::path>& arguments, AppState& state)
{
    bool version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--version") {
            version = true;
            continue;
        }
        if (arguments[i] != "--card" || i + 1 >= arguments.size()) {
            return Arguments::Usage;
        }
        state.cardFolders.push_back(CardFolderFromArgument(arguments[++i]));
    }
    return version ? Arguments::ShowVersion : Arguments::Run;
}

} // namespace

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
                     const StartWarning& warn, const std::function<bool(AppState&)>& runWindow)
{
    platform::SuppressNoDiskDialogs();
    AppState state;
    switch (ParseArguments(arguments, state)) {
    case Arguments::Run:
        break;
    case Arguments::ShowVersion:
        std::fputs("quillfern " QUILLFERN_VERSION "\n", stdout);
        return kExitDone;
    case Arguments::Usage:
        std::fputs("usage: quillfern [--card FOLDER]... [--version]\n", stderr);
        return kExitUsage;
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
