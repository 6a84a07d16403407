/*
 * Plays the part of the program's window without a screen. Combos, edits and checks are plain
 * stored values, and a control number outside their range throws from at(). Each dialog call
 * records what it was asked, then takes the next answer from the front of a queue filled
 * beforehand. With nothing queued it calls UnexpectedDialog and, if that returns, answers no or
 * nothing.
 */
#include "headless/headless_window.h"

#include "core/copy_progress.h"
#include "core/cp932.h"

namespace {

// For names and folders Answer is itself an optional: an empty outer one means nothing was queued,
// an empty inner one is a queued answer without a value.
template <typename Answer>
std::optional<Answer> TakeAnswer(std::deque<Answer>& answers)
{
    if (answers.empty()) {
        return std::nullopt;
    }
    // Moved out first, because pop_front destroys the element.
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

// Ignores every report and never asks to cancel, so a copy or removal runs until it is done or
// fails.
class SilentCopyProgress : public CopyProgress {
public:
    void Start(std::uint64_t, std::size_t) override {}
    void FileStarted(std::size_t, const std::filesystem::path&) override {}
    void BytesCopied(std::uint64_t) override {}
    bool CancelRequested() override { return false; }
    void Finished() override {}
};

} // namespace

HeadlessWindow::HeadlessWindow()
{
    list.SetColumns({"name", "number", "date"});
}

std::string HeadlessWindow::GetComboText(int combo)
{
    return ComboEntryText(combo, combos.at(static_cast<std::size_t>(combo)).selected);
}

void HeadlessWindow::ResetCombo(int combo)
{
    // A fresh Combo replaces the old one, so the selection is reset along with the entries.
    combos.at(static_cast<std::size_t>(combo)) = Combo{};
}

void HeadlessWindow::AppendComboEntry(int combo, const std::string& text)
{
    combos.at(static_cast<std::size_t>(combo)).entries.push_back(text);
}

void HeadlessWindow::AppendCardEntry(const std::filesystem::path& root)
{
    // Only the CP932 text is kept, not the path itself.
    combos[kDriveCombo].entries.push_back(NativePathToCp932Lossy(root));
}

int HeadlessWindow::ComboCount(int combo)
{
    return static_cast<int>(combos.at(static_cast<std::size_t>(combo)).entries.size());
}

void HeadlessWindow::SelectComboEntry(int combo, int position)
{
    Combo& box = combos.at(static_cast<std::size_t>(combo));
    // A position past the end clears the selection: with 3 entries, 2 is kept and 3 becomes -1. A
    // negative position is stored as it is.
    box.selected = position < static_cast<int>(box.entries.size()) ? position : -1;
}

int HeadlessWindow::SelectedComboEntry(int combo)
{
    return combos.at(static_cast<std::size_t>(combo)).selected;
}

std::string HeadlessWindow::ComboEntryText(int combo, int position)
{
    const Combo& box = combos.at(static_cast<std::size_t>(combo));
    // The lower bound matters too: GetComboText passes the selection straight in, and -1 has to
    // give an empty text.
    return position >= 0 && position < static_cast<int>(box.entries.size())
               ? box.entries[static_cast<std::size_t>(position)]
               : std::string();
}

std::string HeadlessWindow::GetEditText(int edit)
{
    return edits.at(static_cast<std::size_t>(edit));
}

void HeadlessWindow::SetEditText(int edit, const std::string& text)
{
    edits.at(static_cast<std::size_t>(edit)) = text;
}

bool HeadlessWindow::IsChecked(int check)
{
    return checks.at(static_cast<std::size_t>(check));
}

void HeadlessWindow::SetChecked(int check, bool checked)
{
    checks.at(static_cast<std::size_t>(check)) = checked;
}

bool HeadlessWindow::AskYesNo(const std::string& text)
{
    questions.push_back(text);
    const std::optional<bool> answer = TakeAnswer(yesNoAnswers);
    if (!answer) {
        UnexpectedDialog("a question: " + text);
    }
    return answer.value_or(false);
}

std::optional<std::string> HeadlessWindow::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    // Both lists grow by one on each call, so the same index in each belongs to the same dialog.
    askedNames.push_back(currentName);
    askedLimits.push_back(maxNameLength);
    const std::optional<std::optional<std::string>> answer = TakeAnswer(nameAnswers);
    if (!answer) {
        UnexpectedDialog("a name dialog, for " + currentName);
    }
    // Takes off the outer optional only: a queued "A" returns "A", a queued empty answer returns
    // nullopt without UnexpectedDialog, and an empty queue returns nullopt after it.
    return answer.value_or(std::nullopt);
}

// The folder passed in is ignored; only the title is recorded.
std::optional<std::filesystem::path> HeadlessWindow::BrowseForFolder(const std::string& title,
                                                                     const std::filesystem::path&)
{
    folderTitles.push_back(title);
    const std::optional<std::optional<std::filesystem::path>> answer = TakeAnswer(folderAnswers);
    if (!answer) {
        UnexpectedDialog("a folder chooser: " + title);
    }
    return answer.value_or(std::nullopt);
}

std::unique_ptr<CopyProgress> HeadlessWindow::OpenCopyProgress(const std::string& title)
{
    progressTitles.push_back(title);
    // Each call makes a new object that the caller owns; the window keeps just the title.
    return std::make_unique<SilentCopyProgress>();
}
