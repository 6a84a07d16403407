#include "app/card_watch.h"

#include "app/command_runner.h"
#include "platform/platform.h"

#include <QSocketNotifier>

CardWatch::CardWatch(AppState& state, CommandRunner& runner, std::function<void(const Outcome&)> finish,
                     QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_runner(runner)
    , m_finish(std::move(finish))
{
}

CardWatch::~CardWatch() = default;

void CardWatch::Watch(std::unique_ptr<platform::MountChangeWatcher> watcher)
{
    delete m_notifier;
    m_notifier = nullptr;
    m_watcher = std::move(watcher);
    const std::intptr_t handle = m_watcher->NativeHandle();
    if (handle >= 0) {
        // The mount table reports a change as an exceptional condition, never as data to read.
        m_notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Exception, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &CardWatch::MountsChanged);
    }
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
