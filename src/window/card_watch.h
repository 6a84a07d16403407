#pragma once

#include "ops/drive_refresh.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CommandRunner;
struct AppState;
namespace platform {
class MountChangeWatcher;
}

// Keeps the drive list in step with the cards the system mounts and takes
// out. The card roots are asked and the list refreshed on the command
// worker, in turn with the commands that use the card. The window tells it
// when the volumes changed: from the watcher's handle (POSIX) or from the
// system's device messages (Windows).
class CardWatch {
public:
    // finish ends each refresh on the worker: the window is shown the drive
    // list and told what became of the card it showed.
    CardWatch(AppState& state, CommandRunner& runner, std::function<void(const Outcome&)> finish);
    ~CardWatch();

    // Starts watching with the watcher; its roots at this moment are the
    // ones the drive list was filled with. Call while no command runs.
    // Returns the handle that becomes readable-exceptional on a change, or
    // -1 where the system tells the window instead.
    std::intptr_t Watch(std::unique_ptr<platform::MountChangeWatcher> watcher);

    // The volumes changed: a refresh is queued unless one is queued already
    // and has not started, which will see this change too, so the burst of a
    // card mounting several partitions asks the card roots once or twice.
    void MountsChanged();

    // The changes of a card taken out while the list showed it.
    RemovedCard& removedCard() { return m_removed; }

private:
    AppState& m_state;
    CommandRunner& m_runner;
    std::function<void(const Outcome&)> m_finish;
    std::unique_ptr<platform::MountChangeWatcher> m_watcher;
    RemovedCard m_removed;
    std::atomic<bool> m_refreshQueued{false};
};
