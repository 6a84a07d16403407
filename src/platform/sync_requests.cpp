#include "platform/platform.h"

#include <utility>

namespace platform {
namespace {

SyncWatch& Watch()
{
    static SyncWatch watch;
    return watch;
}

} // namespace

void WatchSyncs(SyncWatch watch)
{
    Watch() = std::move(watch);
}

bool SyncAllowed(SyncKind kind, const std::filesystem::path& path)
{
    const SyncWatch& watch = Watch();
    return !watch || watch(kind, path);
}

bool RenameSyncs::SyncFolders()
{
    bool synced = true;
    for (const auto& entry : m_folders) {
        synced = SyncFolder(entry.first) && synced;
    }
    m_folders.clear();
    return synced;
}

std::filesystem::path RenameSyncs::FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool SyncRenamedFile(const std::filesystem::path& path)
{
    RenameSyncs syncs;
    const bool fileSynced = syncs.AfterRename(path);
    return syncs.SyncFolders() && fileSynced;
}

} // namespace platform
