#include "app/copy_progress_window.h"

#include "app/copy_progress_dialog.h"
#include "app/gui_thread.h"
#include "window/posted_copy_progress.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

class WindowCopyProgress final : public PostedCopyProgress {
public:
    WindowCopyProgress(QWidget* owner, const QString& title)
    {
        // The application object, not the owner, carries the calls: it lives on the GUI thread
        // for as long as any window can, while the owner may go before this reporter does.
        RunOnGuiThread(QCoreApplication::instance(), [this, owner, &title] {
            auto* dialog = new CopyProgressDialog(owner, title);
            QObject::connect(dialog, &CopyProgressDialog::cancelRequested, dialog,
                             [mailbox = m_mailbox] { mailbox->cancel = true; });
            *m_dialog = dialog;
            dialog->ShowWhenDue();
        });
    }

    ~WindowCopyProgress() override { CloseWindow(); }

private:
    void PostUpdate() override
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [mailbox = m_mailbox, dialog = m_dialog] {
                const CopyFigures figures = mailbox->TakeLatest();
                if (*dialog) {
                    (*dialog)->ShowFigures(figures);
                }
            },
            Qt::QueuedConnection);
    }

    void CloseWindow() override
    {
        RunOnGuiThread(QCoreApplication::instance(), [this] { delete m_dialog->data(); });
    }

    // Shared with the updates still queued, which may run after this reporter is gone;
    // read and written on the GUI thread only.
    std::shared_ptr<QPointer<CopyProgressDialog>> m_dialog = std::make_shared<QPointer<CopyProgressDialog>>();
};

} // namespace

std::unique_ptr<CopyProgress> OpenCopyProgressWindow(QWidget* owner, const QString& title)
{
    return std::make_unique<WindowCopyProgress>(owner, title);
}
