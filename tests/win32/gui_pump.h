#pragma once

#include <windows.h>

#include <chrono>
#include <future>
#include <utility>

// Delivers what is already queued for this thread, without waiting for more.
inline void DeliverQueued()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Serves this thread's messages until the work is done, as the window's message loop does
// while a command runs. The work must end on its own; the wait only lets it.
inline void ServeUntilDone(const std::future<void>& work)
{
    while (work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        DeliverQueued();
    }
}

// Runs the call on another thread, serving this one meanwhile.
template <typename Call>
void OnWorker(Call&& call)
{
    ServeUntilDone(std::async(std::launch::async, std::forward<Call>(call)));
}
