#include "ops/session.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/item_list_sync.h"
#include "ops/interaction.h"
#include "ops/model_selection.h"
#include "ops/settings.h"

#include <clocale>
#include <string>
#include <system_error>

namespace {

std::nullopt_t FailStartup(Interaction& ui, SystemText reason, const std::string& detail = std::string())
{
    const std::string text = Text(reason) + detail;
    WriteLog(text);
    ui.ShowMessage(text);
    return std::nullopt;
}

} // namespace

void InitProgramEnvironment(AppState& state, const std::filesystem::path& programDir)
{
    state.programDir = programDir;
    state.files = LocateProgramFiles(programDir);
    state.mgrBackups = MgrBackups(state.files.backupsDir);
    state.trash = Trash(state.files.trashDir);
    std::setlocale(LC_ALL, "");
    // Numbers written to files and shown (free space) keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
}

void OpenSession(AppState& state, const std::filesystem::path& programDir)
{
    InitProgramEnvironment(state, programDir);
    std::error_code error;
    std::filesystem::create_directories(state.files.logDir, error);
    OpenLog(state.files.logDir);
    WriteLog(Text(SystemText::AppStart));
    // Joining with an empty path adds a trailing separator to the logged folder.
    WriteLog(Text(SystemText::CurrentFolder) + NativePathToCp932Lossy(state.files.homeDir / ""));
}

std::filesystem::path CardFolderFromArgument(const std::filesystem::path& argument)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(argument, error).lexically_normal();
    if (error) {
        folder = argument.lexically_normal();
    }
    // Normalizing keeps a trailing separator, which shows as an empty file name: "/mnt/card/"
    // becomes "/mnt/card". A bare root such as "/" has no relative part and stays whole.
    if (!folder.has_filename() && folder.has_relative_path()) {
        folder = folder.parent_path();
    }
    return folder;
}

std::optional<TransferOptions> RunStartupSequence(AppState& state, Interaction& ui)
{
    // A mistyped --card would otherwise show as a card without a single item.
    for (const std::filesystem::path& folder : state.cardFolders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            return FailStartup(ui, SystemText::CardFolderMissing, NativePathToCp932Lossy(folder));
        }
    }
    if (!FillModelList(state)) {
        return FailStartup(ui, SystemText::NoModelFile);
    }
    if (!FindRemovableDrives(state)) {
        return FailStartup(ui, SystemText::NoCardDrive);
    }
    return RestoreSettings(state);
}

Outcome ShowStartupFolder(AppState& state)
{
    // Nothing has been shown yet, so there is nothing to commit before the fill.
    Outcome outcome = FillItemList(state);
    UpdateFreeSpace(state);
    return outcome;
}

bool SaveAndExit(AppState& state, Interaction& ui, const TransferOptions& options)
{
    if (!CommitBeforeLeaving(state, ui)) {
        return false;
    }
    SaveSettings(state, options);
    WriteLog(Text(SystemText::AppEnd));
    CloseLog();
    return true;
}
