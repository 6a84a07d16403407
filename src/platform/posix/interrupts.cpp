#include "platform/platform.h"

#include <atomic>

#include <signal.h>

namespace platform {

namespace {

// Set from the signal handler, where only a lock-free atomic may be touched.
std::atomic<bool> g_interrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteInterrupt(int)
{
    g_interrupted.store(true);
}

} // namespace

void HoldInterrupts()
{
    struct sigaction action = {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on, so no card write is cut short by the signal.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) {
        ::sigaction(signal, &action, nullptr);
    }
}

bool InterruptRequested()
{
    return g_interrupted.load();
}

} // namespace platform
