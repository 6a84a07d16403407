#pragma once

#include "fake_folder_tree.h"
#include "recording_copy_progress.h"
#include "ops/main_window_controls.h"
#include "ops/sort_list_ctrl.h"

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The main window's controls in memory, for tests of the commands.
class FakeMainWindow : public MainWindowControls {
public:
    struct Combo {
        std::vector<std::string> entries;
        int selected = -1;
    };

    FakeMainWindow();

    void EnableControls(bool enable) override;
    void UpdateOptionControls() override {}
    std::string GetComboText(int combo) override;
    void ResetCombo(int combo) override;
    void AppendComboEntry(int combo, const std::string& text) override;
    int ComboCount(int combo) override;
    void SelectComboEntry(int combo, int position) override;
    int SelectedComboEntry(int combo) override { return combos.at(static_cast<std::size_t>(combo)).selected; }
    // Lists the root as the log would name it.
    void AppendCardEntry(const std::filesystem::path& root) override;
    std::string ComboEntryText(int combo, int position) override;
    std::string GetEditText(int edit) override;
    void SetEditText(int edit, const std::string& text) override;
    bool IsChecked(int check) override { return checks.at(static_cast<std::size_t>(check)); }
    void SetChecked(int check, bool checked) override { checks.at(static_cast<std::size_t>(check)) = checked; }
    void SetOpenButtonText(const std::string& text) override { openButtonText = text; }
    ItemListControl& ItemList() override { return list; }
    FolderTreeControl& FolderTree() override { return tree; }
    void SetFreeSpaceText(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    // Takes the first of yesNoAnswers; a question nobody expected fails the test.
    bool AskYesNo(const std::string& text) override;
    // Takes the first of nameAnswers and notes the name asked with; a dialog
    // nobody expected fails the test.
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    // Takes the first of folderAnswers; a chooser nobody expected fails the test.
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& initial) override;
    void OpenWithAssociatedProgram(const std::filesystem::path& file) override { openedFiles.push_back(file); }
    // Reports to copyProgress and records the title.
    std::unique_ptr<CopyProgress> OpenCopyProgress(const std::string& title) override;
    void EndDialog() override;

    // Thread-safe snapshots of what commands did.
    std::vector<bool> enableCalls() const;
    bool controlsEnabled() const;

    std::array<Combo, 2> combos;
    std::array<std::string, 2> edits;
    std::array<bool, 2> checks{};
    std::string openButtonText;
    CSortListCtrl list;
    FakeFolderTree tree;
    std::string freeSpaceText = "unset";
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> yesNoAnswers;
    bool ended = false;
    std::vector<std::filesystem::path> openedFiles;
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::vector<std::string> folderTitles;
    std::deque<std::optional<std::string>> nameAnswers;
    std::vector<std::string> askedNames;
    std::vector<std::int32_t> askedLimits;
    std::shared_ptr<RecordingCopyProgress> copyProgress = std::make_shared<RecordingCopyProgress>();
    std::vector<std::string> progressTitles;

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_enableCalls;
};
