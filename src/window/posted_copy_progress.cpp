/*
 * Hands a copier's figures to the GUI thread through the shared mailbox: each report changes the
 * stored figures, and an update is posted only when none is pending.
 */
#include "window/posted_copy_progress.h"

#include <utility>

CopyFigures CopyFiguresMailbox::TakeLatest()
{
    std::lock_guard lock(m_mutex);
    // Cleared under the same lock that copies the figures, so a change made after this copy asks
    // for an update of its own.
    m_updatePosted = false;
    return m_figures;
}

template <typename Change>
void PostedCopyProgress::Update(Change&& change)
{
    if (m_mailbox->Apply(std::forward<Change>(change))) {
        PostUpdate();
    }
}

void PostedCopyProgress::Start(std::uint64_t totalBytes, std::size_t totalFiles)
{
    Update([&](CopyFigures& figures) {
        figures.totalBytes = totalBytes;
        figures.totalFiles = totalFiles;
    });
}

void PostedCopyProgress::FileStarted(std::size_t index, const std::filesystem::path& source)
{
    Update([&](CopyFigures& figures) {
        figures.filesStarted = index + 1;
        figures.currentFile = source;
    });
}

void PostedCopyProgress::BytesCopied(std::uint64_t bytesDone)
{
    Update([&](CopyFigures& figures) { figures.bytesDone = bytesDone; });
}

bool PostedCopyProgress::CancelRequested()
{
    return m_mailbox->cancel;
}
