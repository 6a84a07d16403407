#pragma once

#include "window/command_runner.h"

#include <windows.h>

#include <functional>
#include <type_traits>

// Carries calls from a worker to the GUI thread that made this object and
// waits for each: a message-only window of that thread receives them as sent
// messages, which Windows delivers while the thread takes its messages or
// waits in GuiCallServer below.
class GuiCalls {
public:
    GuiCalls();
    ~GuiCalls();
    GuiCalls(const GuiCalls&) = delete;
    GuiCalls& operator=(const GuiCalls&) = delete;

    // Direct on the GUI thread, sent and waited for from any other.
    template <typename Call>
    auto Run(Call&& call) -> decltype(call())
    {
        using Result = decltype(call());
        if constexpr (std::is_void_v<Result>) {
            RunVoid(std::function<void()>(std::forward<Call>(call)));
        } else {
            Result result{};
            RunVoid([&] { result = call(); });
            return result;
        }
    }

    // Serves the worker's calls while the command runner waits for it to end.
    std::unique_ptr<GuiCallServer> MakeServer();

private:
    void RunVoid(const std::function<void()>& call);
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    DWORD m_guiThread;
    HWND m_window;
};
