#include "app/command_runner.h"

#include "ops/main_window_controls.h"

#include <utility>

CommandRunner::CommandRunner(MainWindowControls& controls)
    : m_controls(controls)
    , m_worker([this] { WorkLoop(); })
{
}

CommandRunner::~CommandRunner()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void CommandRunner::RunDisabling(std::function<void()> command)
{
    m_controls.EnableControls(false);
    Enqueue([this, command = std::move(command)] {
        command();
        m_controls.EnableControls(true);
    });
}

void CommandRunner::RunAlongside(std::function<void()> command)
{
    Enqueue(std::move(command));
}

bool CommandRunner::IsBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_running || !m_queue.empty();
}

void CommandRunner::Enqueue(std::function<void()> command)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(command));
    }
    m_changed.notify_all();
}

void CommandRunner::WorkLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) {
            return;
        }
        std::function<void()> command = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        command();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}
