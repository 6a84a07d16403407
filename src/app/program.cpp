#include "app/program.h"

#include "app/claim_program_folder.h"
#include "app/main_dialog.h"
#include "ops/app_state.h"
#include "ops/program_files.h"
#include "ops/session.h"
#include "platform/platform.h"
#include "quillfern_version.h"

#include <cstdio>

namespace {

enum class Arguments { Run, ShowVersion, Usage };

// --card FOLDER (any number of times) adds a folder to the drive list as a
// card root; --version only names the program. It reads no other argument.
Arguments ParseArguments(const QStringList& arguments, AppState& state)
{
    bool version = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--version")) {
            version = true;
            continue;
        }
        if (arguments[i] != QLatin1String("--card") || i + 1 >= arguments.size()) {
            return Arguments::Usage;
        }
        state.cardFolders.push_back(CardFolderFromArgument(std::filesystem::path(arguments[++i].toStdU16String())));
    }
    return version ? Arguments::ShowVersion : Arguments::Run;
}

} // namespace

int RunProgram(const QStringList& arguments, const std::filesystem::path& programDir)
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
    if (!ClaimProgramFolder(lock)) {
        return kExitStartupFailed;
    }
    CMainDlg dialog(state);
    // The reason has been logged and shown; a script starting the program learns of it too.
    if (!dialog.OnInitDialog(programDir)) {
        return kExitStartupFailed;
    }
    dialog.exec();
    return kExitDone;
}
