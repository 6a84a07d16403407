#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CopyProgress;
class FolderTreeControl;
class ItemListControl;

// What the commands need of the main window's own controls. A worker calls
// these from its thread; the window carries each call out on its GUI thread.
// Texts are CP932. Combo index 0 is the model list, 1 the drive list; edit
// index 0 is the text to find, 1 the text put in its place.
class MainWindowControls {
public:
    static constexpr int kModelCombo = 0;
    static constexpr int kDriveCombo = 1;
    static constexpr int kFindEdit = 0;
    static constexpr int kReplacementEdit = 1;
    static constexpr int kRewriteCheck = 0;
    static constexpr int kBackupCheck = 1;

    virtual ~MainWindowControls() = default;

    // Disables or enables every command control; enabling ends with UpdateOptionControls.
    virtual void EnableControls(bool enable) = 0;
    // The backup check box and both edit fields follow the rewrite check box.
    virtual void UpdateOptionControls() = 0;

    // The selected entry's text; empty when none is selected.
    virtual std::string GetComboText(int combo) = 0;
    virtual void ResetCombo(int combo) = 0;
    virtual void AppendComboEntry(int combo, const std::string& text) = 0;
    virtual int ComboCount(int combo) = 0;
    virtual void SelectComboEntry(int combo, int position) = 0;
    // The selected entry's position; -1 when none is selected.
    virtual int SelectedComboEntry(int combo) = 0;
    // Appends a card root to the drive list. The path itself is shown, so a
    // root whose name CP932 cannot hold still reads as it is.
    virtual void AppendCardEntry(const std::filesystem::path& root) = 0;
    // The entry's text; empty past the last entry.
    virtual std::string ComboEntryText(int combo, int position) = 0;

    virtual std::string GetEditText(int edit) = 0;
    virtual void SetEditText(int edit, const std::string& text) = 0;
    // Check index 0 is the rewrite check box, 1 the backup check box. Setting
    // a state from program code is not a click: nothing else follows it.
    virtual bool IsChecked(int check) = 0;
    virtual void SetChecked(int check, bool checked) = 0;
    // Button 1001 reads "開く" or, on the user-folder list, "フォルダ作成".
    virtual void SetOpenButtonText(const std::string& text) = 0;
    virtual void SetFreeSpaceText(const std::string& text) = 0;

    virtual ItemListControl& ItemList() = 0;
    virtual FolderTreeControl& FolderTree() = 0;

    // A warning box with an OK button, owned by the main window; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question box with the buttons Yes and No, owned by the main window;
    // true for Yes. Closing it otherwise answers No.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The name dialog, modal over the main window, showing the current name;
    // the name typed (CP932), or nothing when the user cancelled. The dialog
    // says when a name is longer than the maxNameLength bytes the phone keeps.
    virtual std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) = 0;
    // A folder chooser with the title, modal over the main window, opening
    // at the folder; nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                                 const std::filesystem::path& initial) = 0;
    // Opens the file in place with the program the desktop associates with
    // it, without waiting for that program.
    virtual void OpenWithAssociatedProgram(const std::filesystem::path& file) = 0;
    // A progress window with the title, the current file, a bar and a cancel
    // button, owned by the main window. It closes when the reporter goes away.
    virtual std::unique_ptr<CopyProgress> OpenCopyProgress(const std::string& title) = 0;
    // Closes the main window, which ends the program.
    virtual void EndDialog() = 0;
};
