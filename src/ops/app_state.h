#pragma once

#include "card/mgr_backups.h"
#include "ops/folder_tree_control.h"
#include "ops/program_files.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CFolderDef;
class CIniFile;
class MainWindowControls;

// A card root of the drive list: the path the card is reached by, and its
// CP932 text, which Setting.ini keeps; the text is empty for a path CP932
// cannot hold, a card that is usable but not remembered.
struct CardRoot {
    std::filesystem::path path;
    std::string text;
};

// The program-wide state. The application owns exactly one; commands take it
// by reference, so a test makes its own.
struct AppState {
    MainWindowControls* mainDlg = nullptr;
    std::filesystem::path programDir;
    // Where the program's own files are: beside it, or in the user's folders.
    ProgramFiles files;
    // Clear while a sequence rebuilds the folder tree: tree selections made by
    // program code then must not start a folder change.
    std::atomic<bool> ready{false};
    std::shared_ptr<const CIniFile> modelDef;
    std::shared_ptr<const CFolderDef> folderDef;
    bool inUserFolder = false;
    bool onUserFolderList = false;
    std::atomic<bool> listChanged{false};
    // The MGR files of the current folder that held rows at the last fill or
    // commit; a commit empties those whose rows are all gone.
    std::set<int> mgrFilesWithRows;
    // Where the list was filled from: a user who keeps changes that could not
    // be written is taken back there.
    struct ShownFolder {
        std::string model;
        std::filesystem::path card;
        TreeNode node = kNoNode;
    } shown;
    // Copies of MGR files made before they are replaced, in files.backupsDir.
    MgrBackups mgrBackups;
    std::vector<std::filesystem::path> droppedPaths;
    // Folders given with --card; they join the drive list as card roots.
    std::vector<std::filesystem::path> cardFolders;
    // The drive list's entries in its order, and the one chosen there. Kept
    // here so a command reaches the card without asking the window and
    // without turning a path into a text and back.
    std::vector<CardRoot> cardRoots;
    CardRoot card;
};

// Clears ready for a sequence that rebuilds the view and sets it again when
// the sequence ends, also when it ends by an exception: the folder tree would
// otherwise ignore the user's clicks for the rest of the run.
class NotReadyWhileRebuilding {
public:
    explicit NotReadyWhileRebuilding(AppState& state)
        : m_ready(state.ready)
    {
        m_ready = false;
    }
    ~NotReadyWhileRebuilding() { m_ready = true; }
    NotReadyWhileRebuilding(const NotReadyWhileRebuilding&) = delete;
    NotReadyWhileRebuilding& operator=(const NotReadyWhileRebuilding&) = delete;

private:
    std::atomic<bool>& m_ready;
};
