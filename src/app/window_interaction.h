#pragma once

#include "ops/interaction.h"

class QWidget;

// The user's side of the commands in the window: each question is a dialog
// modal over the owner, shown on the GUI thread while the asking worker
// waits. Tests answer the dialogs in advance through their own hooks
// (MessageBox, CNewNameDlg, FolderChooser).
class WindowInteraction : public Interaction {
public:
    explicit WindowInteraction(QWidget& owner);

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& initial) override;
    std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) override;
    bool OpenWithAssociatedProgram(const std::filesystem::path& file) override;

private:
    QWidget& m_owner;
};
