#include "core/folder_removal.h"

#include "core/activity_log.h"
#include "platform/platform.h"

#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every entry below the folder, each folder before its entries; links to
// folders are entries, not followed.
std::vector<fs::path> EntriesBelow(const fs::path& folder, std::error_code& error)
{
    std::vector<fs::path> entries;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::none, error), end;
         !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
        // The standard library on Windows takes a junction for a folder and would walk into it.
        if (platform::EntryKindOf(entry->path()) == platform::EntryKind::Link) {
            entry.disable_recursion_pending();
        }
    }
    return entries;
}

} // namespace

FolderRemoval RemoveFolderTree(const fs::path& folder, CopyProgress& progress)
{
    FolderRemoval result;
    std::error_code error;
    // A listing of a link would walk the folder it points to, maybe the
    // card's other folders or the PC's; only the link itself goes.
    std::vector<fs::path> entries;
    if (platform::EntryKindOf(folder) != platform::EntryKind::Link) {
        entries = EntriesBelow(folder, error);
    }
    entries.insert(entries.begin(), folder);
    progress.Start(entries.size(), entries.size());
    if (error) {
        result.stoppedAt = folder;
        result.reason = SystemErrorReason(error);
        progress.Finished();
        return result;
    }
    std::uint64_t done = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (progress.CancelRequested()) {
            result.stoppedAt = *entry;
            break;
        }
        progress.FileStarted(static_cast<std::size_t>(done), *entry);
        if (!fs::remove(*entry, error) && error) {
            result.stoppedAt = *entry;
            result.reason = SystemErrorReason(error);
            break;
        }
        progress.BytesCopied(++done);
    }
    progress.Finished();
    std::error_code ignored;
    result.removed = !fs::exists(fs::symlink_status(folder, ignored));
    return result;
}
