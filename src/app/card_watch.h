#pragma once

#include "ops/drive_refresh.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class CommandRunner;
class QSocketNotifier;
struct AppState;
namespace platform {
class MountChangeWatcher;
}

// Keeps the drive list in step with the cards the system mounts and takes
// out. The card roots are asked and the list refreshed on the command
// worker, in turn with the commands that use the card.
class CardWatch : public QObject {
    Q_OBJECT
public:
    // finish ends each refresh on the worker: the window is shown the drive
    // list and told what became of the card it showed.
    CardWatch(AppState& state, CommandRunner& runner, std::function<void(const Outcome&)> finish,
              QObject* parent = nullptr);
    ~CardWatch() override;

    // Starts watching with the watcher; its roots at this moment are the
    // ones the drive list was filled with. Call while no command runs.
    void Watch(std::unique_ptr<platform::MountChangeWatcher> watcher);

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
    QSocketNotifier* m_notifier = nullptr;
    RemovedCard m_removed;
    std::atomic<bool> m_refreshQueued{false};
};
