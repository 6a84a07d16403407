#include "app/command_runner.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/interaction.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <exception>
#include <utility>

CommandRunner::CommandRunner(std::function<void(bool)> enableControls, Interaction& ui)
    : m_enableControls(std::move(enableControls))
    , m_ui(ui)
    , m_worker([this] { WorkLoop(); })
{
}

CommandRunner::~CommandRunner()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_waitingDispatcher = QAbstractEventDispatcher::instance();
    m_changed.notify_all();
    if (m_waitingDispatcher != nullptr) {
        // Every window call of a command blocks the worker until this thread carries it out, so
        // a plain join could wait forever. Only posted events are served: input and timers could
        // start new work on a window that is going away.
        constexpr auto kPostedEventsOnly = QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents
                                         | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
        while (!m_finished) {
            lock.unlock();
            m_waitingDispatcher->processEvents(kPostedEventsOnly);
            lock.lock();
        }
    }
    lock.unlock();
    m_worker.join();
}

void CommandRunner::RunDisabling(std::function<void()> command)
{
    m_enableControls(false);
    Enqueue({std::move(command), true});
}

void CommandRunner::RunAlongside(std::function<void()> command)
{
    Enqueue({std::move(command), false});
}

bool CommandRunner::IsBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_running || !m_queue.empty();
}

void CommandRunner::Enqueue(Command command)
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
            break;
        }
        Command command = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        RunGuarded(command);
        lock.lock();
        m_running = false;
    }
    m_finished = true;
    if (m_waitingDispatcher != nullptr) {
        m_waitingDispatcher->wakeUp();
    }
}

void CommandRunner::RunGuarded(Command& command)
{
    // An exception leaving the worker would end the program and lose the list's unsaved changes;
    // the user is told instead, gets the controls back, and later commands still run.
    try {
        command.run();
    } catch (const std::exception& error) {
        ReportAbort(error.what());
    } catch (...) {
        ReportAbort({});
    }
    if (command.enablesControlsAtEnd) {
        m_enableControls(true);
    }
}

void CommandRunner::ReportAbort(std::string_view what)
{
    // what() is narrow text of no fixed encoding (on POSIX its file names are UTF-8, as the
    // program reads them everywhere); whatever it holds, the line is written.
    WriteLog(Text(SystemText::CommandAborted) + Utf8ToCp932Lossy(what));
    m_ui.ShowMessage(Text(SystemText::CommandAbortedMessage));
}
