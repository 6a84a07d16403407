#pragma once

#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "ops/card_claim.h"
#include "ops/folder_items.h"
#include "ops/folder_tree.h"
#include "ops/program_files.h"
#include "ops/trash.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CFolderDef;
class CIniFile;

// A card root of the drive list: the path the card is reached by, and its
// CP932 text, which Setting.ini keeps; the text is empty for a path CP932
// cannot hold, a card that is usable but not remembered.
struct CardRoot {
    std::filesystem::path path;
    std::string text;

    bool operator==(const CardRoot&) const = default;
};

// The program-wide state: the models a front end shows and what the commands
// share. The application owns exactly one and changes it only on its command
// worker; a test makes its own.
struct AppState {
    std::filesystem::path programDir;
    // Where the program's own files are: beside it, or in the user's folders.
    ProgramFiles files;

    // The model list (CP932 titles in byte order) and the model chosen there.
    std::vector<std::string> models;
    std::string model;
    std::shared_ptr<const CIniFile> modelDef;

    // Folders given with --card; they join the drive list as card roots.
    std::vector<std::filesystem::path> cardFolders;
    // The drive list's entries in its order, and the one chosen there.
    std::vector<CardRoot> cardRoots;
    CardRoot card;
    // The chosen card's identity and lock, taken when it was chosen.
    CardClaim cardClaim;
    // The chosen card's free bytes; nothing when they cannot be read.
    std::optional<std::uint64_t> freeBytes;

    FolderTree tree;
    // The folder the items were read from, and what tells where its files are.
    FolderItems items;
    std::shared_ptr<const CFolderDef> folderDef;
    // The items changed since they were read or last committed.
    bool listChanged = false;
    // The MGR files the items were read from did not all load whole: what
    // could be read is shown, and nothing that needs the MGR files written is
    // done there until the card check has repaired them, since writing them
    // from the items would drop every name that could not be read.
    bool folderDamaged = false;
    // The MGR files of the current folder that held items at the last fill or
    // commit; a commit empties those whose items are all gone.
    std::set<int> mgrFilesWithRows;
    // What those MGR files held when last read or written, which spares a
    // commit reading back each file it changes.
    KnownMgrFiles knownMgrFiles;
    // Where the items were read from: a user who keeps changes that could not
    // be written is taken back there.
    struct ShownFolder {
        std::string model;
        std::filesystem::path card;
        std::optional<FolderRef> folder;
    } shown;
    // Copies of MGR files made before they are replaced, in files.backupsDir.
    MgrBackups mgrBackups;
    // What deleting took from the cards, in files.trashDir.
    Trash trash;
};

// Whether the items are the user folders themselves, so that the open button
// creates a folder and a delete removes whole folders.
bool ShowsUserFolderList(const AppState& state);
