#pragma once

#include "ops/interaction.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The user's side of the commands where no window is shown: the
// command-line program's and the tests'. What the user would answer in a
// dialog is put into the answer queues beforehand, one answer per dialog in
// the order asked; a dialog with no answer ready is cancelled (a question
// answered No) and reported to UnexpectedDialog. Everything asked and shown
// is recorded.
class AnsweredInteraction : public Interaction {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& initial) override;
    // A progress that reports nowhere and is never cancelled.
    std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) override;
    bool OpenWithAssociatedProgram(const std::filesystem::path& file) override
    {
        openedFiles.push_back(file);
        return desktopOpensFiles;
    }

    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> nameAnswers;
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    // Whether the desktop has a program for the files opened.
    bool desktopOpensFiles = true;

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> askedNames;
    std::vector<std::int32_t> askedLimits;
    std::vector<std::string> folderTitles;
    std::vector<std::string> progressTitles;
    std::vector<std::filesystem::path> openedFiles;
    // The dialogs opened without an answer ready, each as UnexpectedDialog was told.
    std::vector<std::string> unexpectedDialogs;

protected:
    // A dialog was opened that had no answer ready; what says which.
    virtual void UnexpectedDialog(const std::string& what) { unexpectedDialogs.push_back(what); }
};
