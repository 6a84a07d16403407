#include "window/command_runner.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/interaction.h"

#include <exception>
#include <utility>

CommandRunner::CommandRunner(std::function<void(bool)> enableControls, Interaction& ui,
                             std::unique_ptr<GuiCallServer> gui)
    : m_enableControls(std::move(enableControls))
    , m_ui(ui)
    , m_gui(std::move(gui))
    , m_worker([this] { WorkLoop(); })
{
}

CommandRunner::~CommandRunner()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_guiWaiting = true;
    m_changed.notify_all();
    // A plain join could wait forever for a command waiting on this thread.
    while (!m_finished) {
        lock.unlock();
        m_gui->ServeCalls();
        lock.lock();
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
    if (m_guiWaiting) {
        m_gui->Wake();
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
