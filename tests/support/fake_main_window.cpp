#include "fake_main_window.h"

#include "core/cp932.h"

#include <gtest/gtest.h>

FakeMainWindow::FakeMainWindow()
{
    list.SetColumns({"name", "number", "date"});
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
    return m_enableCalls.empty() || m_enableCalls.back();
}

std::string FakeMainWindow::GetComboText(int combo)
{
    return ComboEntryText(combo, combos.at(static_cast<std::size_t>(combo)).selected);
}

void FakeMainWindow::ResetCombo(int combo)
{
    combos.at(static_cast<std::size_t>(combo)) = Combo{};
}

void FakeMainWindow::AppendComboEntry(int combo, const std::string& text)
{
    combos.at(static_cast<std::size_t>(combo)).entries.push_back(text);
}

void FakeMainWindow::AppendCardEntry(const std::filesystem::path& root)
{
    combos[kDriveCombo].entries.push_back(NativePathToCp932Lossy(root));
}

int FakeMainWindow::ComboCount(int combo)
{
    return static_cast<int>(combos.at(static_cast<std::size_t>(combo)).entries.size());
}

void FakeMainWindow::SelectComboEntry(int combo, int position)
{
    Combo& box = combos.at(static_cast<std::size_t>(combo));
    box.selected = position < static_cast<int>(box.entries.size()) ? position : -1;
}

std::string FakeMainWindow::ComboEntryText(int combo, int position)
{
    const Combo& box = combos.at(static_cast<std::size_t>(combo));
    return position >= 0 && position < static_cast<int>(box.entries.size())
               ? box.entries[static_cast<std::size_t>(position)]
               : std::string();
}

void FakeMainWindow::SetEditText(int edit, const std::string& text)
{
    edits.at(static_cast<std::size_t>(edit)) = text;
}

std::string FakeMainWindow::GetEditText(int edit)
{
    return edits.at(static_cast<std::size_t>(edit));
}

void FakeMainWindow::SetFreeSpaceText(const std::string& text)
{
    freeSpaceText = text;
}

void FakeMainWindow::ShowMessage(const std::string& text)
{
    messages.push_back(text);
}

bool FakeMainWindow::AskYesNo(const std::string& text)
{
    questions.push_back(text);
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "a question nobody expected";
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void FakeMainWindow::EndDialog()
{
    ended = true;
}

std::optional<std::filesystem::path> FakeMainWindow::BrowseForFolder(const std::string& title,
                                                                    const std::filesystem::path&)
{
    folderTitles.push_back(title);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "a folder chooser nobody expected";
        return std::nullopt;
    }
    std::optional<std::filesystem::path> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeMainWindow::AskName(const std::string& currentName, std::int32_t maxNameLength)
{
    askedNames.push_back(currentName);
    askedLimits.push_back(maxNameLength);
    if (nameAnswers.empty()) {
        ADD_FAILURE() << "a name dialog nobody expected, for " << currentName;
        return std::nullopt;
    }
    std::optional<std::string> answer = nameAnswers.front();
    nameAnswers.pop_front();
    return answer;
}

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
    std::shared_ptr<RecordingCopyProgress> m_target;
};

} // namespace

std::unique_ptr<CopyProgress> FakeMainWindow::OpenCopyProgress(const std::string& title)
{
    progressTitles.push_back(title);
    return std::make_unique<ForwardingCopyProgress>(copyProgress);
}
