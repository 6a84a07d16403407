#include "ops/delete_items.h"

#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/folder_removal.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/item_list_control.h"
#include "ops/main_window_controls.h"
#include "platform/platform.h"

#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

void LogDeleteFailure(const fs::path& path)
{
    WriteLog(Text(SystemText::FileDeleteFailed) + NativePathToCp932Lossy(path));
}

// True when the path is the folder itself or lies inside it.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// A user folder whose pattern names the card itself, or a folder holding the
// model's folders, would take every item of the card with it.
bool HoldsOtherFolders(const AppState& state, const fs::path& userFolder, const fs::path& cardRoot)
{
    if (userFolder.empty() || IsWithin(cardRoot, userFolder)) {
        return true;
    }
    for (const std::string& section : state.modelDef->sectionNames) {
        const fs::path folder = CFolderDef(*state.modelDef, section, cardRoot, -1).GetFolderPath();
        if (!folder.empty() && IsWithin(folder, userFolder)) {
            return true;
        }
    }
    return false;
}

// True when the item's data file is gone.
bool DeleteDataFile(const DataFileIndex& dataFiles, int number)
{
    const fs::path file = dataFiles.Find(number);
    if (!platform::RemoveFile(file)) {
        LogDeleteFailure(file);
    }
    return !Exists(file);
}

// True when the user folder is gone.
bool DeleteUserFolder(AppState& state, int number)
{
    const fs::path cardRoot = state.card.path;
    const fs::path folder =
        CFolderDef(*state.modelDef, Text(SystemText::UserFolderSection), cardRoot, number).GetFolderPath();
    if (HoldsOtherFolders(state, folder, cardRoot)) {
        const std::string text = Text(SystemText::UserFolderHoldsOthers) + NativePathToCp932Lossy(folder);
        WriteLog(text);
        state.mainDlg->ShowMessage(text);
        return false;
    }
    FolderRemoval removal;
    {
        const std::unique_ptr<CopyProgress> progress =
            state.mainDlg->OpenCopyProgress(Text(SystemText::FolderRemovalTitle));
        removal = RemoveFolderTree(folder, *progress);
    }
    if (!removal.removed && !removal.reason.empty()) {
        LogDeleteFailure(removal.stoppedAt);
        WriteLog(removal.reason);
    }
    return removal.removed;
}

// The folder's entries as the system lists them, folders too.
std::vector<fs::path> FolderEntries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
    }
    return entries;
}

} // namespace

void DeleteThread(AppState& state)
{
    if (state.folderDef && state.modelDef) {
        ItemListControl& list = state.mainDlg->ItemList();
        // One listing of the folder for all rows, not one per row.
        const DataFileIndex dataFiles(*state.folderDef);
        for (int row = list.RowCount() - 1; row >= 0; --row) {
            if (!list.IsChecked(row)) {
                continue;
            }
            const int number = list.GetItemNumber(row, ItemListControl::kNumberColumn);
            const bool gone =
                state.onUserFolderList ? DeleteUserFolder(state, number) : DeleteDataFile(dataFiles, number);
            if (gone) {
                list.DeleteRow(row);
                state.listChanged = true;
            }
        }
    }
    UpdateFreeSpace(state);
}

void InitFolderThread(AppState& state)
{
    state.mainDlg->ItemList().DeleteAllRows();
    const fs::path folder = state.folderDef ? state.folderDef->GetFolderPath() : fs::path();
    if (!folder.empty()) {
        // Every MGR file: a read-only one past the tenth would stop the deletion halfway.
        for (int index = 0; index < kMgrFileCount; ++index) {
            const fs::path mgr = state.folderDef->GetMgrFilePath(index);
            if (mgr.empty() || !Exists(mgr)) {
                break;
            }
            platform::MakeFileNormal(mgr);
        }
        for (const fs::path& entry : FolderEntries(folder)) {
            if (!platform::RemoveFile(entry)) {
                const int errorCode = platform::LastErrorCode();
                LogDeleteFailure(entry);
                LogSystemError(errorCode);
                break;
            }
        }
    }
    UpdateFreeSpace(state);
}
