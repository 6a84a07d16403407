/*
 * Records what a copy reports, so that a test can read it while or after the copier's thread runs.
 * The reporting methods and the getters take the same mutex, and CancelRequested decides from the
 * number of files recorded by FileStarted.
 */
#include "recording_copy_progress.h"

RecordingCopyProgress::RecordingCopyProgress(int cancelWhenStarted) : m_cancelWhenStarted(cancelWhenStarted) {}

void RecordingCopyProgress::Start(std::uint64_t totalBytes, std::size_t totalFiles)
{
    std::lock_guard lock(m_mutex);
    m_totalBytes = totalBytes;
    m_totalFiles = totalFiles;
    ++m_startCalls;
}

void RecordingCopyProgress::FileStarted(std::size_t index, const std::filesystem::path& source)
{
    {
        std::lock_guard lock(m_mutex);
        m_started.push_back(source);
    }
    // The lock is released by now, so the callback may call the getters; std::mutex is not
    // recursive, and locking it again on this thread would hang.
    if (onFileStarted) {
        onFileStarted(index);
    }
}

void RecordingCopyProgress::BytesCopied(std::uint64_t bytesDone)
{
    std::lock_guard lock(m_mutex);
    // The value replaces the previous one and is not added to it.
    m_bytesDone = bytesDone;
}

bool RecordingCopyProgress::CancelRequested()
{
    std::lock_guard lock(m_mutex);
    // With 2, the answer is false after one started file and true from the second on; with 0 it is
    // true at once.
    return m_cancelWhenStarted >= 0 && static_cast<int>(m_started.size()) >= m_cancelWhenStarted;
}

void RecordingCopyProgress::Finished()
{
    std::lock_guard lock(m_mutex);
    ++m_finishCalls;
}

std::uint64_t RecordingCopyProgress::totalBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_totalBytes;
}

std::size_t RecordingCopyProgress::totalFiles() const
{
    std::lock_guard lock(m_mutex);
    return m_totalFiles;
}

std::vector<std::filesystem::path> RecordingCopyProgress::startedFiles() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller's list is unaffected by files started
    // later.
    return m_started;
}

std::uint64_t RecordingCopyProgress::lastBytesDone() const
{
    std::lock_guard lock(m_mutex);
    return m_bytesDone;
}

int RecordingCopyProgress::startCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_startCalls;
}

int RecordingCopyProgress::finishCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_finishCalls;
}
