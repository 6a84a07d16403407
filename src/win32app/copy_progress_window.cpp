#include "win32app/copy_progress_window.h"

#include "win32app/copy_progress_dialog.h"
#include "win32app/gui_calls.h"
#include "window/posted_copy_progress.h"

#include <atomic>
#include <utility>

namespace {

// What the window holds of its copy: the figures and the cancel it shares
// with the reporter, and whether the window still exists.
class WindowSource final : public CopyProgressSource {
public:
    explicit WindowSource(std::shared_ptr<CopyFiguresMailbox> mailbox)
        : m_mailbox(std::move(mailbox))
    {
    }

    CopyFigures LatestFigures() override { return m_mailbox->TakeLatest(); }
    void UserCancelled() override { m_mailbox->cancel = true; }
    void WindowGone() override { window = nullptr; }

    std::atomic<HWND> window{nullptr};

private:
    std::shared_ptr<CopyFiguresMailbox> m_mailbox;
};

class WindowCopyProgress final : public PostedCopyProgress {
public:
    WindowCopyProgress(GuiCalls& calls, HWND owner, const std::wstring& title)
        : m_calls(calls)
    {
        m_calls.Run([&] { m_source->window = CopyProgressDialog::Create(owner, title, m_source); });
    }

    ~WindowCopyProgress() override { CloseWindow(); }
    WindowCopyProgress(const WindowCopyProgress&) = delete;
    WindowCopyProgress& operator=(const WindowCopyProgress&) = delete;

private:
    void PostUpdate() override
    {
        if (const HWND window = m_source->window) {
            CopyProgressDialog::PostFiguresChanged(window);
        }
    }

    void CloseWindow() override
    {
        m_calls.Run([this] {
            if (const HWND window = m_source->window.exchange(nullptr)) {
                ::DestroyWindow(window);
            }
        });
    }

    GuiCalls& m_calls;
    std::shared_ptr<WindowSource> m_source = std::make_shared<WindowSource>(m_mailbox);
};

} // namespace

std::unique_ptr<CopyProgress> OpenCopyProgressWindow(GuiCalls& calls, HWND owner, const std::wstring& title)
{
    return std::make_unique<WindowCopyProgress>(calls, owner, title);
}
