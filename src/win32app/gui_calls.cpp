/*
 * Carries a function from a worker to the GUI thread: RunVoid sends its address to a message-only
 * window, whose procedure Receive calls it. SendMessageW returns only after that, so the function
 * can stay on the sender's stack. While the GUI thread waits for the worker, the object from
 * MakeServer lets these calls through.
 */
#include "win32app/gui_calls.h"

namespace {

constexpr UINT kRunCall = WM_APP + 1;
constexpr wchar_t kClassName[] = L"QuillfernGuiCalls";

class SentMessageServer : public GuiCallServer {
public:
    SentMessageServer()
        : m_wake(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
    }
    ~SentMessageServer() override { ::CloseHandle(m_wake); }
    SentMessageServer(const SentMessageServer&) = delete;
    SentMessageServer& operator=(const SentMessageServer&) = delete;

    void ServeCalls() override
    {
        // Only sent messages wake the wait and are served: posted input stays queued.
        ::MsgWaitForMultipleObjects(1, &m_wake, FALSE, INFINITE, QS_SENDMESSAGE);
        // The peek is made for its side effect: it delivers the pending sent messages to their
        // window procedures and removes nothing from the queue.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }

    void Wake() override { ::SetEvent(m_wake); }

private:
    // Auto-reset: a Wake before the wait is kept and ends the next one.
    HANDLE m_wake;
};

} // namespace

GuiCalls::GuiCalls()
    : m_guiThread(::GetCurrentThreadId())
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &GuiCalls::Receive;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    // A second object registers the class again, which fails harmlessly.
    ::RegisterClassExW(&windowClass);
    m_window = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

// DestroyWindow fails on any thread but the window's own, so the object must end on the GUI
// thread.
GuiCalls::~GuiCalls()
{
    ::DestroyWindow(m_window);
}

void GuiCalls::RunVoid(const std::function<void()>& call)
{
    if (::GetCurrentThreadId() == m_guiThread) {
        call();
        return;
    }
    ::SendMessageW(m_window, kRunCall, 0, reinterpret_cast<LPARAM>(&call));
}

LRESULT CALLBACK GuiCalls::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunCall) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

std::unique_ptr<GuiCallServer> GuiCalls::MakeServer()
{
    return std::make_unique<SentMessageServer>();
}
