/*
 * Writes a file's new content under a staging name and renames it into place. The calls run in
 * order: write, Finish to sync and close, Replace or PlaceWithoutReplacing to rename, then
 * MakeReplaceDurable. Two flags steer the cleanup: m_created says the staging file is this
 * object's own, and m_replaced that it has moved to its target name.
 */
#include "core/staged_file.h"

#include "platform/platform.h"

#include <system_error>
#include <utility>

StagedFile::StagedFile(std::filesystem::path target, std::filesystem::path stagingPath, const StreamFilter& filter,
                       StagingFolder folder, std::optional<std::uint32_t> clusterSize)
    : m_target(std::move(target))
    , m_stagingPath(std::move(stagingPath))
{
    m_file = std::make_unique<FilteredFile>(m_stagingPath, "wbx", filter);
    // Asking first spares a removal of nothing before every file: a name
    // still taken is then a leftover of ours. Removing a symbolic link there
    // removes the link, never what it points to.
    if (!m_file->IsOpen() && folder == StagingFolder::OursAlone) {
        std::error_code ignored;
        std::filesystem::remove(m_stagingPath, ignored);
        m_file = std::make_unique<FilteredFile>(m_stagingPath, "wbx", filter);
    }
    m_created = m_file->IsOpen();
    m_file->File().KnowClusterSize(clusterSize);
}

StagedFile::~StagedFile()
{
    // Closed before the removal, since Windows normally refuses to delete an open file.
    m_file.reset();
    // A file that was under the staging name already is not ours to remove.
    if (m_created && !m_replaced) {
        std::error_code ignored;
        std::filesystem::remove(m_stagingPath, ignored);
    }
}

bool StagedFile::IsOpen() const
{
    return m_file && m_file->IsOpen();
}

bool StagedFile::Write(const void* data, std::size_t count)
{
    if (!IsOpen()) {
        return false;
    }
    return m_file->Stream().Write(data, count) == count;
}

bool StagedFile::WriteWhole(const void* data, std::size_t count)
{
    if (IsOpen()) {
        m_file->File().KnowWholeWrite();
    }
    return Write(data, count);
}

void StagedFile::StartWritingOut()
{
    if (IsOpen()) {
        m_file->File().StartWritingOut();
    }
}

bool StagedFile::Finish()
{
    if (!IsOpen()) {
        return false;
    }
    // The stream's buffer must be flushed first, or the device sync would miss the bytes still
    // held in it.
    const bool synced = m_file->Stream().Flush() == 0 && m_file->File().FlushToDevice();
    // Close comes first in the expression so that the file is closed even when the sync failed.
    // Replace checks just that the file is closed, so the caller must stop when this returns
    // false.
    return m_file->File().Close() && synced;
}

bool StagedFile::Replace()
{
    if (IsOpen()) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(m_stagingPath, m_target, error);
    if (error) {
        return false;
    }
    // From here on the staging name is no longer this object's, and the destructor leaves it
    // alone.
    m_replaced = true;
    return true;
}

platform::Placement StagedFile::PlaceWithoutReplacing(std::filesystem::path target)
{
    if (IsOpen()) {
        return platform::Placement::Failed;
    }
    const platform::Placement placement = platform::RenameWithoutReplacing(m_stagingPath, target);
    if (placement == platform::Placement::Placed) {
        // The target changes only on success, so after any other result the caller can try again
        // with another name.
        m_target = std::move(target);
        m_replaced = true;
    }
    return placement;
}

bool StagedFile::MakeReplaceDurable() const
{
    return m_replaced && platform::SyncRenamedFile(m_target);
}

bool StagedFile::MakeReplaceDurable(platform::RenameSyncs& syncs) const
{
    return m_replaced && syncs.AfterRename(m_target);
}
