/*
 * Plays the user from prepared answers. Each dialog method records what it was asked, takes the
 * front of its own queue, and on an empty queue calls UnexpectedDialog and returns the cancelling
 * value. Questions, names and folders queue separately, so order matters only within one kind.
 */
#include "headless/answered_interaction.h"

#include "core/copy_progress.h"

namespace {

// Moves the front out before pop_front destroys it; nullopt means the queue was empty.
template <typename Answer>
std::optional<Answer> TakeAnswer(std::deque<Answer>& answers)
{
    if (answers.empty()) {
        return std::nullopt;
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

class SilentCopyProgress : public CopyProgress {
public:
    void Start(std::uint64_t, std::size_t) override {}
    void FileStarted(std::size_t, const std::filesystem::path&) override {}
    void BytesCopied(std::uint64_t) override {}
    bool CancelRequested() override { return false; }
    void Finished() override {}
};

} // namespace

bool AnsweredInteraction::AskYesNo(const std::string& text)
{
    questions.push_back(text);
    const std::optional<bool> answer = TakeAnswer(yesNoAnswers);
    if (!answer) {
        UnexpectedDialog("a question: " + text);
    }
    return answer.value_or(false);
}

std::optional<std::string> AnsweredInteraction::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    askedNames.push_back(currentName);
    askedLimits.push_back(maxNameLength);
    // Two layers: the outer optional is empty when nothing was queued, the inner one when the
    // queued answer is itself a cancel. A queued nullopt therefore cancels without a report.
    const std::optional<std::optional<std::string>> answer = TakeAnswer(nameAnswers);
    if (!answer) {
        UnexpectedDialog("a name dialog, for " + currentName);
    }
    return answer.value_or(std::nullopt);
}

std::optional<std::filesystem::path> AnsweredInteraction::ChooseFolder(const std::string& title,
                                                                       const std::filesystem::path&)
{
    folderTitles.push_back(title);
    // Two layers as in AskName; the initial folder is ignored.
    const std::optional<std::optional<std::filesystem::path>> answer = TakeAnswer(folderAnswers);
    if (!answer) {
        UnexpectedDialog("a folder chooser: " + title);
    }
    return answer.value_or(std::nullopt);
}

std::unique_ptr<CopyProgress> AnsweredInteraction::OpenProgress(const std::string& title)
{
    progressTitles.push_back(title);
    return std::make_unique<SilentCopyProgress>();
}
