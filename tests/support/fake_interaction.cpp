/*
 * Gives each OpenProgress call a window of its own that forwards to the one shared recording, and
 * turns an unexpected dialog into a test failure.
 */
#include "fake_interaction.h"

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
    // Shared ownership keeps the recording valid even if a window outlives the FakeInteraction.
    std::shared_ptr<RecordingCopyProgress> m_target;
};

} // namespace

std::unique_ptr<CopyProgress> FakeInteraction::OpenProgress(const std::string& title)
{
    progressTitles.push_back(title);
    // The caller owns and destroys what it gets, so it receives a forwarder and the recording
    // stays readable afterwards.
    return std::make_unique<ForwardingCopyProgress>(copyProgress);
}

void FakeInteraction::UnexpectedDialog(const std::string& what)
{
    AnsweredInteraction::UnexpectedDialog(what);
    // Not fatal: the test is marked as failed and the command runs on.
    ADD_FAILURE() << what << ": nobody expected it";
}
