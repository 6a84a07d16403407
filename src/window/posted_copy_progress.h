#pragma once

#include "core/copy_progress.h"
#include "window/copy_figures.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

// What a copier's thread and a progress window's GUI thread share: the
// latest figures and whether an update is already on its way, under the
// mutex, and the user's cancel.
class CopyFiguresMailbox {
public:
    // Applies the change; true when the window must be told, false when an
    // update is on its way already and will show these figures too.
    template <typename FigureChange>
    bool Apply(FigureChange&& change)
    {
        std::lock_guard lock(m_mutex);
        change(m_figures);
        return !std::exchange(m_updatePosted, true);
    }

    // GUI thread: the figures to show; the next change asks for an update again.
    CopyFigures TakeLatest();

    std::atomic<bool> cancel{false};

private:
    std::mutex m_mutex;
    CopyFigures m_figures;
    bool m_updatePosted = false;
};

// A copier's reporter for a progress window that never makes the copier wait
// for the GUI thread: each report is stored, and one update is posted unless
// one is pending already. Thousands of small files cost the copier no
// round-trips and the GUI thread no backlog.
class PostedCopyProgress : public CopyProgress {
public:
    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override;
    void FileStarted(std::size_t index, const std::filesystem::path& source) override;
    void BytesCopied(std::uint64_t bytesDone) override;
    bool CancelRequested() override;
    void Finished() override { CloseWindow(); }

protected:
    PostedCopyProgress() = default;

    // Asks the GUI thread to show m_mailbox->TakeLatest(); from the copier's thread.
    virtual void PostUpdate() = 0;
    // Closes the window, waiting for the GUI thread; a derived destructor calls it too.
    virtual void CloseWindow() = 0;

    std::shared_ptr<CopyFiguresMailbox> m_mailbox = std::make_shared<CopyFiguresMailbox>();

private:
    template <typename Change>
    void Update(Change&& change);
};
