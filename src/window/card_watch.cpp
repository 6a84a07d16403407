#include "window/card_watch.h"

#include "platform/platform.h"
#include "window/command_runner.h"

CardWatch::CardWatch(AppState& state, CommandRunner& runner, std::function<void(const Outcome&)> finish)
    : m_state(state)
    , m_runner(runner)
    , m_finish(std::move(finish))
{
}

CardWatch::~CardWatch() = default;

std::intptr_t CardWatch::Watch(std::unique_ptr<platform::MountChangeWatcher> watcher)
{
    m_watcher = std::move(watcher);
    return m_watcher->NativeHandle();
}

void CardWatch::MountsChanged()
{
    if (!m_watcher || m_refreshQueued.exchange(true)) {
        return;
    }
    m_runner.RunDisabling([this] {
        // Cleared before the roots are read: a change after this point queues a refresh of its own.
        m_refreshQueued = false;
        if (const auto roots = m_watcher->ChangedCardRoots()) {
            m_finish(RefreshDriveList(m_state, m_removed, *roots));
        }
    });
}
