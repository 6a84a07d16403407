#include "win32app/mci_player.h"

#include <windows.h>

#include <mmsystem.h>

#include <cwchar>
#include <string>

namespace {

// One alias for the one file the preview has open.
constexpr const wchar_t* kAlias = L"quillfern_preview";

bool Send(const std::wstring& command, std::wstring* answer = nullptr)
{
    wchar_t buffer[128] = {};
    const MCIERROR error = ::mciSendStringW(command.c_str(), buffer, static_cast<UINT>(std::size(buffer)), nullptr);
    if (answer != nullptr) {
        *answer = buffer;
    }
    return error == 0;
}

std::wstring Command(const wchar_t* verb, const wchar_t* rest = L"")
{
    return std::wstring(verb) + L" " + kAlias + rest;
}

} // namespace

MciPlayer::MciPlayer(std::function<void()> changed)
    : m_changed(std::move(changed))
    , m_thread([this] { Run(); })
{
}

MciPlayer::~MciPlayer()
{
    Post([this] {
        if (m_open) {
            Send(Command(L"close"));
        }
    });
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

unsigned MciPlayer::Open(const std::optional<std::filesystem::path>& file)
{
    unsigned count = 0;
    {
        const std::lock_guard lock(m_mutex);
        count = m_state.file + 1;
        m_state = State{};
        m_state.file = count;
    }
    Post([this, file, count] {
        if (m_open) {
            Send(Command(L"close"));
            m_open = false;
        }
        if (!file) {
            return;
        }
        // MCI picks the device by the extension; quoted, a path may hold blanks.
        m_open = Send(L"open \"" + file->wstring() + L"\" alias " + kAlias);
        std::wstring length;
        const bool timed = m_open && Send(Command(L"set", L" time format milliseconds"))
                           && Send(Command(L"status", L" length"), &length);
        const long long milliseconds = timed ? std::wcstoll(length.c_str(), nullptr, 10) : 0;
        Update([&](State& state) {
            if (state.file != count) {
                return;
            }
            state.unplayable = !m_open;
            if (milliseconds > 0) {
                state.duration = std::chrono::milliseconds(milliseconds);
            }
        });
    });
    return count;
}

void MciPlayer::Play()
{
    Post([this] {
        const bool playing = m_open && Send(Command(L"play", L" from 0"));
        Update([&](State& state) { state.playing = playing; });
    });
}

void MciPlayer::Stop()
{
    Post([this] {
        if (m_open) {
            Send(Command(L"stop"));
        }
        Update([](State& state) { state.playing = false; });
    });
}

MciPlayer::State MciPlayer::Current() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

void MciPlayer::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void MciPlayer::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

void MciPlayer::Update(const std::function<void(State&)>& change)
{
    {
        const std::lock_guard lock(m_mutex);
        change(m_state);
    }
    m_changed();
}
