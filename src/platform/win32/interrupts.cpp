#include "platform/platform.h"

#include "platform/win32/windows_api.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> g_interrupted = false;

// The console calls this on a thread of its own; closing the console or
// logging off still ends the program as Windows decides.
BOOL WINAPI NoteInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    g_interrupted.store(true);
    return TRUE;
}

} // namespace

void HoldInterrupts()
{
    ::SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

bool InterruptRequested()
{
    return g_interrupted.load();
}

} // namespace platform
