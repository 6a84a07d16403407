/*
 * Serves one command that depends on the list on show: checked items are looked up in an index of
 * the folder's data files and opened, while the user-folder list gets a directory and then a row
 * for it. The row is inserted only after MakeEmptyFolder reports no reason against the directory,
 * so a failure leaves the list as it was. The new row sets listChanged, which marks the list as
 * holding something still to be committed.
 */
#include "ops/open_items.h"

#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/item_list_control.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "platform/platform.h"

#include <ctime>
#include <system_error>

namespace {

void OpenCheckedItems(AppState& state)
{
    ItemListControl& list = state.mainDlg->ItemList();
    const DataFileIndex dataFiles(*state.folderDef);
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.IsChecked(row)) {
            const int number = list.GetItemNumber(row, ItemListControl::kNumberColumn);
            state.mainDlg->OpenWithAssociatedProgram(dataFiles.Find(number));
        }
    }
}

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

void CreateUserFolder(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    const std::optional<std::string> name = window.AskName("", state.folderDef->m_maxNameLength);
    if (!name) {
        return;
    }
    // The phone's list of user folders would show a folder without a name.
    if (name->empty()) {
        window.ShowMessage(Text(SystemText::UserFolderNameEmpty));
        return;
    }
    ItemListControl& list = window.ItemList();
    const int number = NextFreeNumber(list);
    // Built only to learn the path that belongs to the new number.
    const CFolderDef inside(*state.modelDef, Text(SystemText::UserFolderSection), state.card.path, number);
    const std::filesystem::path folder = inside.GetFolderPath();
    if (const std::optional<std::string> reason = MakeEmptyFolder(folder)) {
        const std::string text = Text(SystemText::UserFolderCreateFailed) + NativePathToCp932Lossy(folder) + " : " + *reason;
        WriteLog(text);
        window.ShowMessage(text);
        return;
    }
    list.InsertRow(MakeListRow(number, *name, std::time(nullptr)), -1);
    state.listChanged = true;
}

} // namespace

void OpenThread(AppState& state)
{
    // CreateUserFolder dereferences both definitions without a test of its own.
    if (!state.folderDef || !state.modelDef) {
        return;
    }
    if (state.onUserFolderList) {
        CreateUserFolder(state);
    } else {
        OpenCheckedItems(state);
    }
}
