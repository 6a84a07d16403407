/*
 * Asks one process-wide watch whether a sync may run, and gathers the flushes that renames need.
 * AfterRename notes the folder and flushes the file only where the folder's sync would not carry
 * the rename. SyncFolders then syncs each noted folder once and empties the set, so it comes last.
 */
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

const FolderVolume& RenameSyncs::VolumeOf(const std::filesystem::path& folder)
{
    auto known = m_volumes.find(folder);
    if (known == m_volumes.end()) {
        known = m_volumes.emplace(folder, VolumeOfFolder(folder)).first;
    }
    return known->second;
}

bool RenameSyncs::AfterRename(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    m_unsynced.insert(folder);
    return VolumeOf(folder).folderSyncCarriesRename || SyncFile(file);
}

bool RenameSyncs::SyncFolders()
{
    bool synced = true;
    for (const std::filesystem::path& folder : m_unsynced) {
        // SyncFolder stands left of &&, so one failure does not skip the remaining folders.
        synced = SyncFolder(folder) && synced;
    }
    m_unsynced.clear();
    return synced;
}

bool SyncRenamedFile(const std::filesystem::path& path)
{
    RenameSyncs syncs;
    const bool fileSynced = syncs.AfterRename(path);
    return syncs.SyncFolders() && fileSynced;
}

} // namespace platform
