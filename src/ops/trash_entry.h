#pragma once

#include "ops/folder_tree.h"
#include "platform/platform.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a command took from the card, so that it can be put back.
enum class TrashKind {
    Delete,           // items deleted from a folder
    InitFolder,       // a folder emptied, its MGR files included
    UserFolderDelete, // user folders deleted with everything in them
    Rename,           // names given to items: their former names
};

// One item a command took: its number and name, and where the trash keeps its data file.
struct TrashedItem {
    int number = 0;
    std::string name; // CP932
    // Inside the entry's folder; empty when the item had no data file. For a
    // user folder: the copy of the whole folder.
    std::filesystem::path stored;
    // The data file's name on the card.
    std::filesystem::path fileName;
    platform::FileTimes times;
    // A user folder's own items, by number and name, for its MGR files.
    std::vector<std::pair<int, std::string>> inside;

    bool operator==(const TrashedItem&) const = default;
};

// One removal in the trash: when, what kind, from which folder, and what.
struct TrashEntry {
    unsigned long id = 0;
    std::time_t time = 0;
    TrashKind kind = TrashKind::Delete;
    FolderRef folder;
    // CP932: the section, or the user folder's name.
    std::string folderName;
    std::vector<TrashedItem> items;
    // The files of an emptied folder that belong to no item, by name; kept
    // in the entry's folder under kOtherFilesFolder.
    std::vector<std::filesystem::path> otherFiles;
    // The entry's folder on the PC; not part of what the index keeps.
    std::filesystem::path location;

    bool operator==(const TrashEntry&) const = default;
};

// Where an entry keeps the data files and the other files of a folder.
inline constexpr const char* kItemFilesFolder = "items";
inline constexpr const char* kOtherFilesFolder = "files";

// The entry's index, one field a line: what the trash keeps on the disk.
std::string TrashIndexText(const TrashEntry& entry);
// The entry the index describes; nothing for a damaged index, and for one
// whose paths would lead out of the entry's folder or out of a card folder.
std::optional<TrashEntry> ParseTrashIndex(std::string_view text);
