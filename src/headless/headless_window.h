#pragma once

#include "headless/memory_folder_tree.h"
#include "ops/main_window_controls.h"
#include "ops/sort_list_ctrl.h"

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window's controls in memory, for running the commands where no
// window is shown: the command-line program, the tests. What the user would
// answer in a dialog is put into the answer queues beforehand, one answer per
// dialog in the order asked; a dialog with no answer ready is cancelled (a
// question answered No) and reported to UnexpectedDialog.
class HeadlessWindow : public MainWindowControls {
public:
    struct Combo {
        std::vector<std::string> entries;
        int selected = -1;
    };

    HeadlessWindow();

    void EnableControls(bool) override {}
    void UpdateOptionControls() override {}
    std::string GetComboText(int combo) override;
    void ResetCombo(int combo) override;
    void AppendComboEntry(int combo, const std::string& text) override;
    int ComboCount(int combo) override;
    void SelectComboEntry(int combo, int position) override;
    int SelectedComboEntry(int combo) override;
    // Lists the root as the log would name it.
    void AppendCardEntry(const std::filesystem::path& root) override;
    std::string ComboEntryText(int combo, int position) override;
    std::string GetEditText(int edit) override;
    void SetEditText(int edit, const std::string& text) override;
    bool IsChecked(int check) override;
    void SetChecked(int check, bool checked) override;
    void SetOpenButtonText(const std::string& text) override { openButtonText = text; }
    void SetFreeSpaceText(const std::string& text) override { freeSpaceText = text; }
    ItemListControl& ItemList() override { return list; }
    FolderTreeControl& FolderTree() override { return tree; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& initial) override;
    void OpenWithAssociatedProgram(const std::filesystem::path& file) override { openedFiles.push_back(file); }
    // A progress that reports nowhere and is never cancelled.
    std::unique_ptr<CopyProgress> OpenCopyProgress(const std::string& title) override;
    void EndDialog() override { ended = true; }

    std::array<Combo, 2> combos;
    std::array<std::string, 2> edits;
    std::array<bool, 2> checks{};
    std::string openButtonText;
    CSortListCtrl list;
    MemoryFolderTree tree;
    std::string freeSpaceText;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> nameAnswers;
    std::vector<std::string> askedNames;
    std::vector<std::int32_t> askedLimits;
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::vector<std::string> folderTitles;
    std::vector<std::string> progressTitles;
    std::vector<std::filesystem::path> openedFiles;
    // The dialogs opened without an answer ready, each as UnexpectedDialog was told.
    std::vector<std::string> unexpectedDialogs;
    bool ended = false;

protected:
    // A dialog was opened that had no answer ready; what says which.
    virtual void UnexpectedDialog(const std::string& what) { unexpectedDialogs.push_back(what); }
};
