#pragma once

#include "temp_dir.h"
#include "window/main_dialog_template.h"

#include <filesystem>
#include <string>
#include <vector>

// One fixed run of the user's steps over the demo card, which every window
// is driven through; the card it leaves is held to the same bytes in each.

// A program folder with the example models, a fresh demo card and a PC
// folder holding the file the steps drop.
struct DemoProgramFolder {
    TempDir dir;
    std::filesystem::path program = dir.path() / "program";
    std::filesystem::path card = dir.path() / "card";
    std::filesystem::path pc = dir.path() / "pc";
    // The picture the steps drop; named in UTF-8, which a narrow path is not on Windows.
    std::filesystem::path picture = pc / u8"夜景 night.png";

    DemoProgramFolder();
};

// What the steps do to a window, whichever toolkit draws it. Each call
// returns once the command it starts has finished and the window is idle.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    virtual void Press(MainButton button) = 0;
    // Ticks or clears the row's check box as a click on it does.
    virtual void Tick(int row) = 0;
    // Selects the row as a click on it does.
    virtual void Select(int row) = 0;
    virtual void ClickHeader(int column) = 0;
    // Chooses the tree's top-level node of that index.
    virtual void ChooseSection(int index) = 0;
    // Drops the files on the window as a file manager does.
    virtual void Drop(const std::vector<std::filesystem::path>& paths) = 0;
    // Answers the next name dialog with the CP932 name.
    virtual void AnswerName(const std::string& name) = 0;
    // Answers the next folder chooser with the folder.
    virtual void AnswerFolder(const std::filesystem::path& folder) = 0;
    // Answers the next question with Yes or No.
    virtual void AnswerQuestion(bool yes) = 0;
    // The names the item list shows, top to bottom, in UTF-8.
    virtual std::vector<std::string> Names() = 0;
};

// Runs the steps, ending with save and exit; the names the list showed
// after each step that shows a list.
std::vector<std::vector<std::string>> RunFixedSteps(WindowDriver& window, const DemoProgramFolder& folder);
// The names each of those steps must show.
std::vector<std::vector<std::string>> FixedStepsNames();

// A digest of the bytes of every file below the card and the PC folder's
// saved files, with their paths: file contents only, never their dates.
std::string ContentDigest(const DemoProgramFolder& folder);
// The digest the steps must leave, as the fixture holds it.
std::string ExpectedContentDigest();
