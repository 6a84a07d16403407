#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

class Interaction;

// How the thread ending a runner still carries out the calls the worker makes
// to it: every window call of a command blocks the worker until the GUI
// thread has carried it out, so that thread must serve them while it waits.
class GuiCallServer {
public:
    virtual ~GuiCallServer() = default;
    // Carries out the calls the worker has made to this thread, waiting for
    // one (or for Wake) when there are none. Input and timers stay unserved:
    // they could start new work on a window that is going away.
    virtual void ServeCalls() = 0;
    // Ends a wait in ServeCalls; callable from any thread.
    virtual void Wake() = 0;
};

// The one worker thread that runs every card command, in the order they were
// started, so two commands never change the list or the card at the same time.
class CommandRunner {
public:
    // enableControls switches the window's command controls (on the GUI
    // thread); ui tells the user of a command that ended by an exception;
    // gui serves the worker's calls while the destructor waits.
    CommandRunner(std::function<void(bool)> enableControls, Interaction& ui, std::unique_ptr<GuiCallServer> gui);
    // Lets every queued command finish. Meanwhile this thread carries out the
    // calls the worker makes to it, so a command waiting for the window ends.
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
    struct Command {
        std::function<void()> run;
        bool enablesControlsAtEnd = false;
    };

    void Enqueue(Command command);
    void WorkLoop();
    void RunGuarded(Command& command);
    void ReportAbort(std::string_view what);

    std::function<void(bool)> m_enableControls;
    Interaction& m_ui;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Command> m_queue;
    bool m_running = false;
    bool m_stopping = false;
    bool m_finished = false;
    std::unique_ptr<GuiCallServer> m_gui;
    // Whether the destructor waits in m_gui, to be woken when the worker ends.
    bool m_guiWaiting = false;
    std::thread m_worker;
};
