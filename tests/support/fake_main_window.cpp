/*
 * Stands in for the main window and records what commands do to it. Calls that enable or disable
 * controls go into a list behind a mutex, read back as a copy or as its last entry. Every progress
 * window opened is a thin wrapper around the one shared recorder.
 */
#include "fake_main_window.h"

#include <gtest/gtest.h>

namespace {

// Lets every progress window of a test report into the one recording the test reads.
class ForwardingCopyProgress : public CopyProgress {
public:
    explicit ForwardingCopyProgress(std::shared_ptr<RecordingCopyProgress> target) : m_target(std::move(target)) {}

    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override { m_target->Start(totalBytes, totalFiles); }
    void FileStarted(std::size_t index, const std::filesystem::path& source) override
    {
        m_target->FileStarted(index, source);
    }
    void BytesCopied(std::uint64_t bytesDone) override { m_target->BytesCopied(bytesDone); }
    bool CancelRequested() override { return m_target->CancelRequested(); }
    void Finished() override { m_target->Finished(); }

private:
    // Shared ownership keeps the recorder alive for as long as a progress window still reports to
    // it.
    std::shared_ptr<RecordingCopyProgress> m_target;
};

} // namespace

FakeMainWindow::FakeMainWindow()
{
    // A command that never sets the free space leaves this mark.
    freeSpaceText = "unset";
}

void FakeMainWindow::EnableControls(bool enable)
{
    std::lock_guard lock(m_mutex);
    m_enableCalls.push_back(enable);
}

std::vector<bool> FakeMainWindow::enableCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_enableCalls;
}

bool FakeMainWindow::controlsEnabled() const
{
    std::lock_guard lock(m_mutex);
    // Controls count as enabled until the first call; after that the latest call decides.
    return m_enableCalls.empty() || m_enableCalls.back();
}

std::unique_ptr<CopyProgress> FakeMainWindow::OpenCopyProgress(const std::string& title)
{
    progressTitles.push_back(title);
    // The caller owns only the wrapper, so closing a progress window leaves the recording intact.
    return std::make_unique<ForwardingCopyProgress>(copyProgress);
}

void FakeMainWindow::UnexpectedDialog(const std::string& what)
{
    HeadlessWindow::UnexpectedDialog(what);
    // This marks the test as failed without stopping it, so the command can still run to its end.
    ADD_FAILURE() << what << ": nobody expected it";
}
