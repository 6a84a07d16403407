#include "cli/terminal_interaction.h"

#include "cli/terminal_progress.h"
#include "platform/platform.h"

namespace {

// A copy on the command line stops at Ctrl+C as the window's copy stops at
// its cancel button: between chunks, its staging file removed, what arrived
// kept.
class InterruptibleProgress : public CopyProgress {
public:
    explicit InterruptibleProgress(std::unique_ptr<CopyProgress> shown)
        : m_shown(std::move(shown))
    {
    }

    void Start(std::uint64_t totalBytes, std::size_t totalFiles) override { m_shown->Start(totalBytes, totalFiles); }
    void FileStarted(std::size_t index, const std::filesystem::path& source) override
    {
        m_shown->FileStarted(index, source);
    }
    void BytesCopied(std::uint64_t bytesDone) override { m_shown->BytesCopied(bytesDone); }
    bool CancelRequested() override { return platform::InterruptRequested() || m_shown->CancelRequested(); }
    void Finished() override { m_shown->Finished(); }

private:
    std::unique_ptr<CopyProgress> m_shown;
};

} // namespace

std::unique_ptr<CopyProgress> TerminalInteraction::OpenProgress(const std::string& title)
{
    std::unique_ptr<CopyProgress> shown = m_progressOut == nullptr
                                            ? AnsweredInteraction::OpenProgress(title)
                                            : std::make_unique<TerminalProgress>(*m_progressOut, title);
    return std::make_unique<InterruptibleProgress>(std::move(shown));
}
