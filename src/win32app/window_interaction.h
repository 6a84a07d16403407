#pragma once

#include "ops/interaction.h"

#include <windows.h>

#include <functional>

class GuiCalls;

// The user's side of the commands in the native window: each question is a
// dialog modal over the owner, shown on the GUI thread of the calls while
// the asking worker waits. Tests answer the dialogs in advance through their
// own hooks (ProgramMessageBox, CNewNameDlg, FolderChooser).
class WindowInteraction : public Interaction {
public:
    explicit WindowInteraction(GuiCalls& calls);

    // The window the dialogs are modal over, once it exists; call on the GUI thread.
    void SetOwner(HWND owner);

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& initial) override;
    std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) override;
    bool OpenWithAssociatedProgram(const std::filesystem::path& file) override;

    // The files to open go to the opener, on the GUI thread, in place of the shell, which
    // would start other programs; an empty one gives them back to the shell. For tests.
    static void setOpener(std::function<bool(const std::filesystem::path& file)> opener);

private:
    static std::function<bool(const std::filesystem::path& file)> s_opener;

    GuiCalls& m_calls;
    // Read and written on the GUI thread only.
    HWND m_owner = nullptr;
};
