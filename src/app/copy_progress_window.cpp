#include "app/copy_progress_window.h"

#include "app/copy_progress_dialog.h"
#include "app/gui_thread.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// What the copier's thread and the GUI thread share. The figures and whether an update is
// already on its way sit under the mutex; the window is touched on the GUI thread only.
struct SharedProgress {
    std::mutex mutex;
    CopyFigures figures;
    bool updatePosted = false;
    std::atomic<bool> cancel{false};
    QPointer<CopyProgressDialog> dialog;
};

class WindowCopyProgress final : public CopyProgress {
public:
    WindowCopyProgress(QWidget* owner, const QString& title)
    {
        // The application object, not the owner, carries the calls: it lives on the GUI thread
        // for as long as any window can, while the owner may go before this reporter does.
        RunOnGuiThread(QCoreApplication::instance(), [this, owner, &title] {
            auto* dialog = new CopyProgressDialog(owner, title);
            QObject::connect(dialog, &CopyProgressDialog::cancelRequested, dialog,
                             [shared = m_shared] { shared->cancel = true; });
            m_shared->dialog = dialog;
            dialog->ShowWhenDue();
        });
    }

    ~WindowCopyProgress() override { Close(); }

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
    // Never waits for the GUI thread: the figures are stored, and one queued update is posted
    // unless one is pending already, which will then show these figures too. Thousands of small
    // files cost the copier no round-trips and the GUI thread no backlog.
    template <typename Change>
    void Update(Change&& change)
    {
        bool post = false;
        {
            std::lock_guard lock(m_shared->mutex);
            change(m_shared->figures);
            post = !std::exchange(m_shared->updatePosted, true);
        }
        if (post) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [shared = m_shared] { ShowLatest(*shared); },
                                      Qt::QueuedConnection);
        }
    }

    static void ShowLatest(SharedProgress& shared)
    {
        CopyFigures figures;
        {
            std::lock_guard lock(shared.mutex);
            figures = shared.figures;
            shared.updatePosted = false;
        }
        if (shared.dialog) {
            shared.dialog->ShowFigures(figures);
        }
    }

    void Close()
    {
        RunOnGuiThread(QCoreApplication::instance(), [this] { delete m_shared->dialog.data(); });
    }

    std::shared_ptr<SharedProgress> m_shared = std::make_shared<SharedProgress>();
};

} // namespace

std::unique_ptr<CopyProgress> OpenCopyProgressWindow(QWidget* owner, const QString& title)
{
    return std::make_unique<WindowCopyProgress>(owner, title);
}
