#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>
#include <vector>

struct AppState;

// A folder the tree shows: a section of the model definition, or with a
// number the inside of the user folder of that number. Sections are CP932.
struct FolderRef {
    std::string section;
    std::optional<int> userFolder;

    bool operator==(const FolderRef&) const = default;
};

// A user folder registered on the card, as the user-folder list holds it.
struct UserFolder {
    int number = 0;
    std::string name;
    platform::FileTimes times;

    bool operator==(const UserFolder&) const = default;
};

// The folder tree: one root per section of the model definition, in byte
// order, and below the user-folder root the card's user folders in number
// order; and the folder chosen in it.
struct FolderTree {
    std::vector<std::string> sections;
    std::vector<UserFolder> userFolders;
    std::optional<FolderRef> selected;

    bool HasSection(const std::string& section) const;
    bool HasUserFolderRoot() const;
    const UserFolder* FindUserFolder(int number) const;
    // Whether the tree shows the folder.
    bool Shows(const FolderRef& folder) const;
    // The first root; nothing for a model without sections.
    std::optional<FolderRef> FirstFolder() const;
    // Puts the user folders in number order, each number once; the selection
    // moves to the user-folder root when its user folder is gone.
    void SetUserFolders(std::vector<UserFolder> folders);

    bool operator==(const FolderTree&) const = default;
};

// The user-folder root, the list of the user folders themselves.
FolderRef UserFolderList();
bool IsUserFolderList(const FolderRef& folder);

// Rebuilds the tree from the loaded model definition and the chosen card;
// the selection is kept where the new tree still shows it.
void BuildFolderTree(AppState& state);
