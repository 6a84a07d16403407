#pragma once

#include "core/copy_progress.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

// A copy's progress kept in memory. It can ask to cancel once a number of
// files has been started, as a user pressing the cancel button would.
class RecordingCopyProgress : public CopyProgress {
public:
    // cancelWhenStarted: cancel as soon as that many files have been started
    // (the last of them is then stopped halfway); negative never cancels.
    explicit RecordingCopyProgress(int cancelWhenStarted = -1);

    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override;
    void FileStarted(std::size_t index, const std::filesystem::path& source) override;
    void BytesCopied(std::uint64_t bytesDone) override;
    bool CancelRequested() override;
    void Finished() override;

    std::uint64_t totalBytes() const;
    std::size_t totalFiles() const;
    std::vector<std::filesystem::path> startedFiles() const;
    std::uint64_t lastBytesDone() const;
    int startCalls() const;
    int finishCalls() const;

    // Runs as each file starts, on the copier's thread: a test changes the
    // world there, as another program or a pulled card would.
    std::function<void(std::size_t index)> onFileStarted;

private:
    mutable std::mutex m_mutex;
    int m_cancelWhenStarted;
    std::uint64_t m_totalBytes = 0;
    std::size_t m_totalFiles = 0;
    std::vector<std::filesystem::path> m_started;
    std::uint64_t m_bytesDone = 0;
    int m_startCalls = 0;
    int m_finishCalls = 0;
};
