#include "ops/open_items.h"

#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/user_folder_list.h"
#include "platform/platform.h"

#include <ctime>
#include <system_error>

namespace {

// A new folder, or an empty one already there; otherwise the reason it cannot be the new user folder.
std::optional<std::string> MakeEmptyFolder(const std::filesystem::path& folder)
{
    if (folder.empty()) {
        return SystemErrorReason(platform::InvalidRequestErrorCode());
    }
    // False comes back without an error when the directory is already there, so that case goes on
    // to the checks below.
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) {
        return std::nullopt;
    }
    // Something else's folder, or a file, under the name would be taken over or hidden.
    std::error_code emptyError;
    // is_empty is also true for a file of zero bytes, hence the directory test; symlink_status
    // does not follow links, so a link to an empty directory is refused too.
    if (!error && std::filesystem::is_empty(folder, emptyError) && !emptyError
        && std::filesystem::is_directory(std::filesystem::symlink_status(folder, emptyError))) {
        return std::nullopt;
    }
    return error ? SystemErrorReason(error) : SystemErrorReason(platform::AlreadyExistsErrorCode());
}

} // namespace

Outcome OpenItems(AppState& state, Interaction& ui, const std::vector<int>& numbers)
{
    Outcome outcome;
    if (!state.folderDef) {
        return outcome;
    }
    const DataFileIndex dataFiles(*state.folderDef);
    FailureSummary left(Text(SystemText::OpenFailedLog));
    for (const int number : numbers) {
        const FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        // The desktop's program would follow a link or wait on a FIFO.
        const auto [file, kind] = dataFiles.EntryFor(number);
        if (!left.IsFileToActOn(item->name, kind)) {
            continue;
        }
        if (!ui.OpenWithAssociatedProgram(file)) {
            left.Add(item->name, Text(SystemText::NoProgramToOpen));
        } else {
            outcome.Done(item->name);
        }
    }
    left.ReportTo(outcome, Text(SystemText::OpenFailuresHeader));
    return outcome;
}

Outcome CreateUserFolder(AppState& state, Interaction& ui)
{
    Outcome outcome;
    if (!state.folderDef || !state.modelDef || !ShowsUserFolderList(state) || RefuseOnDamagedFolder(state, outcome)) {
        return outcome;
    }
    // Asked before the name, so nobody types a name for a folder that cannot be made.
    const int number = state.items.NextFreeNumber();
    if (number >= kFolderItemLimit) {
        outcome.Refuse(Text(SystemText::UserFolderListFull));
        return outcome;
    }
    const std::optional<std::string> name = ui.AskName("", state.folderDef->m_maxNameLength);
    if (!name) {
        return outcome;
    }
    // The phone's list of user folders would show a folder without a name.
    if (name->empty()) {
        outcome.Refuse(Text(SystemText::UserFolderNameEmpty));
        return outcome;
    }
    const CFolderDef inside(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
    const std::filesystem::path folder = inside.GetFolderPath();
    if (const std::optional<std::string> reason = MakeEmptyFolder(folder)) {
        const std::string text = Text(SystemText::UserFolderCreateFailed) + NativePathToCp932Lossy(folder) + " : " + *reason;
        WriteLog(text);
        outcome.Refuse(text);
        return outcome;
    }
    const std::time_t now = std::time(nullptr);
    state.items.Append({{number, *name, {now, now}, {}, false}});
    state.listChanged = true;
    TreeFollowsUserFolderList(state);
    outcome.Done(*name);
    return outcome;
}
