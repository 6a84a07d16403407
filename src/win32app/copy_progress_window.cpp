#include "win32app/copy_progress_window.h"

#include "win32app/copy_progress_dialog.h"
#include "win32app/gui_calls.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

// What the copier's thread and the GUI thread share. The figures and whether an update is
// already on its way sit under the mutex; the window is touched on the GUI thread only.
class SharedProgress final : public CopyProgressSource {
public:
    template <typename Change>
    bool ChangeFigures(Change&& change)
    {
        std::lock_guard lock(m_mutex);
        change(m_figures);
        return !std::exchange(m_updatePosted, true);
    }

    CopyFigures LatestFigures() override
    {
        std::lock_guard lock(m_mutex);
        m_updatePosted = false;
        return m_figures;
    }

    void UserCancelled() override { cancel = true; }
    void WindowGone() override { window = nullptr; }

    std::atomic<bool> cancel{false};
    std::atomic<HWND> window{nullptr};

private:
    std::mutex m_mutex;
    CopyFigures m_figures;
    bool m_updatePosted = false;
};

class WindowCopyProgress final : public CopyProgress {
public:
    WindowCopyProgress(GuiCalls& calls, HWND owner, const std::wstring& title)
        : m_calls(calls)
    {
        m_calls.Run([&] { m_shared->window = CopyProgressDialog::Create(owner, title, m_shared); });
    }

    ~WindowCopyProgress() override { Close(); }
    WindowCopyProgress(const WindowCopyProgress&) = delete;
    WindowCopyProgress& operator=(const WindowCopyProgress&) = delete;

    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override
    {
        Update([&](CopyFigures& figures) {
            figures.totalBytes = totalBytes;
            figures.totalFiles = totalFiles;
        });
    }

    void FileStarted(std::size_t index, const std::filesystem::path& source) override
    {
        Update([&](CopyFigures& figures) {
            figures.filesStarted = index + 1;
            figures.currentFile = source;
        });
    }

    void BytesCopied(std::uint64_t bytesDone) override
    {
        Update([&](CopyFigures& figures) { figures.bytesDone = bytesDone; });
    }

    bool CancelRequested() override { return m_shared->cancel; }

    void Finished() override { Close(); }

private:
    // Never waits for the GUI thread: the figures are stored, and one update is posted unless
    // one is pending already, which will then show these figures too. Thousands of small files
    // cost the copier no round-trips and the GUI thread no backlog.
    template <typename Change>
    void Update(Change&& change)
    {
        if (m_shared->ChangeFigures(std::forward<Change>(change))) {
            if (const HWND window = m_shared->window) {
                CopyProgressDialog::PostFiguresChanged(window);
            }
        }
    }

    void Close()
    {
        m_calls.Run([this] {
            if (const HWND window = m_shared->window.exchange(nullptr)) {
                ::DestroyWindow(window);
            }
        });
    }

    GuiCalls& m_calls;
    std::shared_ptr<SharedProgress> m_shared = std::make_shared<SharedProgress>();
};

} // namespace

std::unique_ptr<CopyProgress> OpenCopyProgressWindow(GuiCalls& calls, HWND owner, const std::wstring& title)
{
    return std::make_unique<WindowCopyProgress>(calls, owner, title);
}
