#include "card/mgr_backups.h"

#include "card/card_folder_names.h"
#include "card/card_path_key.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/numbered_folders.h"
#include "core/system_texts.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies are numbered in the order they are made, so their names sort by age
// whatever the clock says; the date and time that follow are for people.
std::string CopyName(unsigned long number, std::time_t now)
{
    const std::optional<std::tm> local = platform::LocalTime(now);
    char stamp[64] = "";
    if (local) {
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &*local);
    }
    char name[96];
    std::snprintf(name, sizeof name, "%08lu%s", number, stamp);
    return name;
}

// A new folder for one copy; nothing when none could be made.
std::optional<fs::path> MakeCopyFolder(const fs::path& parent)
{
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        return std::nullopt;
    }
    const std::vector<fs::path> copies = SortedSubfolders(parent);
    const fs::path folder = parent / CopyName(copies.empty() ? 1 : LeadingNumber(copies.back()) + 1, std::time(nullptr));
    if (!fs::create_directory(folder, error)) {
        return std::nullopt;
    }
    return folder;
}

void RemoveOldestCopies(const fs::path& parent, std::size_t keep)
{
    const std::vector<fs::path> copies = SortedSubfolders(parent);
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ignored;
        fs::remove_all(copies[i], ignored);
    }
}

} // namespace

MgrBackups::MgrBackups(std::filesystem::path root, std::size_t keepPerFolder)
    : m_root(std::move(root))
    , m_keepPerFolder(std::max<std::size_t>(keepPerFolder, 1))
{
}

bool MgrBackups::BeforeReplacing(const CFolderDef& folder, bool replacingDamaged)
{
    const fs::path cardFolder = folder.GetFolderPath();
    if (m_root.empty() || (m_copiedThisRun.contains(cardFolder) && !replacingDamaged)) {
        return true;
    }
    const CardFolderNames names(cardFolder);
    std::vector<fs::path> mgrFiles;
    for (int index = 0; index < kMgrFileCount; ++index) {
        const fs::path path = names.Find(folder.GetMgrFilePath(index));
        // A link in an MGR file's place is no card data; copying it would copy whatever it points to.
        if (!path.empty() && platform::EntryKindOf(path) == platform::EntryKind::File) {
            mgrFiles.push_back(path);
        }
    }
    if (mgrFiles.empty()) {
        // Nothing on the card yet that a replace could lose.
        m_copiedThisRun.insert(cardFolder);
        return true;
    }

    const fs::path parent = m_root / CardPathKey(folder.GetFolderPath(), folder.m_drive);
    const std::optional<fs::path> copyFolder = MakeCopyFolder(parent);
    bool copied = copyFolder.has_value();
    for (std::size_t i = 0; copied && i < mgrFiles.size(); ++i) {
        std::error_code error;
        copied = fs::copy_file(mgrFiles[i], *copyFolder / mgrFiles[i].filename(), error);
    }
    if (!copied) {
        std::error_code ignored;
        if (copyFolder) {
            fs::remove_all(*copyFolder, ignored);
        }
        WriteLog(Text(SystemText::MgrBackupFailed) + NativePathToCp932Lossy(cardFolder));
        return false;
    }
    WriteLog(Text(SystemText::MgrBackupMade) + NativePathToCp932Lossy(*copyFolder));
    m_copiedThisRun.insert(cardFolder);
    RemoveOldestCopies(parent, m_keepPerFolder);
    return true;
}
