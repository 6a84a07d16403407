#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CopyProgress;

// What a command needs of the user while it runs. Each front end answers it
// once (the window with its dialogs, the command line from its arguments);
// tests answer it in advance. A command calls it from the command worker and
// waits for the answer. Texts are CP932.
class Interaction {
public:
    virtual ~Interaction() = default;

    // A warning with an OK button; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question with Yes and No; true for Yes. Closing it otherwise answers No.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The name dialog showing the current name; the name typed, or nothing
    // when the user cancelled. The dialog says when a name is longer than the
    // maxNameLength bytes the phone keeps.
    virtual std::optional<std::string> AskName(const std::string& currentName, std::int32_t maxNameLength) = 0;
    // A folder chooser with the title, opening at the folder; nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                              const std::filesystem::path& initial) = 0;
    // Progress of a long copy with the title and a way to cancel; it closes
    // when the reporter goes away.
    virtual std::unique_ptr<CopyProgress> OpenProgress(const std::string& title) = 0;
    // Opens the file in place with the program the desktop associates with
    // it, without waiting for that program; false when the desktop has no
    // program for it or could not start one.
    virtual bool OpenWithAssociatedProgram(const std::filesystem::path& file) = 0;
};
