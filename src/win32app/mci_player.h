#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Plays a sound or movie file through the system's media control interface,
// on a thread of its own: MCI opens a file synchronously, and a slow device
// or codec must never hold the window. What it learns is kept for the GUI
// thread, which hears of it through the callback (called on the player's
// thread) and takes it with State.
class MciPlayer {
public:
    struct State {
        // Counts the files opened, so news of an earlier file is known as such.
        unsigned file = 0;
        std::optional<std::chrono::milliseconds> duration;
        // MCI opened no device for the file.
        bool unplayable = false;
        bool playing = false;
    };

    explicit MciPlayer(std::function<void()> changed);
    ~MciPlayer();
    MciPlayer(const MciPlayer&) = delete;
    MciPlayer& operator=(const MciPlayer&) = delete;

    // Closes what was open and opens the file (nothing: only closes); returns the file's count.
    unsigned Open(const std::optional<std::filesystem::path>& file);
    void Play();
    void Stop();
    State Current() const;

private:
    void Post(std::function<void()> job);
    void Run();
    void Update(const std::function<void(State&)>& change);

    std::function<void()> m_changed;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_quit = false;
    State m_state;
    bool m_open = false;
    std::thread m_thread;
};
