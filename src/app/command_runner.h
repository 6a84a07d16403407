#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class MainWindowControls;

// The one worker thread that runs every card command, in the order they were
// started, so two commands never change the list or the card at the same time.
class CommandRunner {
public:
    explicit CommandRunner(MainWindowControls& controls);
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    // Disables the controls now (call on the GUI thread), runs the command on
    // the worker and re-enables the controls as the command's last step.
    void RunDisabling(std::function<void()> command);
    // Runs the command on the worker without touching the controls.
    void RunAlongside(std::function<void()> command);

    // True while any command is queued or running.
    bool IsBusy() const;

private:
    void Enqueue(std::function<void()> command);
    void WorkLoop();

    MainWindowControls& m_controls;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_worker;
};
