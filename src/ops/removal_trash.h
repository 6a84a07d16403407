#pragma once

#include "ops/trash_entry.h"

#include <filesystem>
#include <functional>
#include <vector>

class DataFileIndex;
class Interaction;
struct AppState;
struct Outcome;

// What a removal is about to take: the entry it makes, and which card file
// goes where in the entry's folder.
struct TrashDraft {
    struct Source {
        std::filesystem::path file;
        std::filesystem::path stored;
    };
    TrashEntry entry;
    std::vector<Source> sources;
    // The folders below a user folder, empty ones too, inside the entry's folder.
    std::vector<std::filesystem::path> folders;
};

// The items of the current folder with the numbers, with their data files.
TrashDraft DraftForItems(const AppState& state, const DataFileIndex& dataFiles, const std::vector<int>& numbers);
// The user folders with the numbers, each with every file below it and its
// own items; folderOf gives where each one is, empty for one kept whole.
TrashDraft DraftForUserFolders(const AppState& state, const std::vector<int>& numbers,
                               const std::function<std::filesystem::path(int)>& folderOf);
// Every item of the current folder and every other file in it, the MGR files too.
TrashDraft DraftForFolder(const AppState& state);

// What became of the trash before a removal.
enum class TrashAnswer {
    Kept,      // in the trash: the removal can be undone
    NoTrash,   // the program keeps no trash (a test's state); remove as asked
    WithoutUndo, // the trash could not take it, and the user said to remove anyway
    Stop,      // the trash could not take it and the user said no, or the copy was cancelled
};

// Copies the draft's files into a new entry of the card's trash and writes
// its index. When the trash cannot take them (a full disk, any failed
// write, more than the trash keeps in all), asks whether to remove them
// without a way back.
TrashAnswer KeepInTrash(AppState& state, Interaction& ui, TrashDraft& draft);

// After the removal the entry keeps what went, and goes when nothing did;
// the outcome then says it can be undone.
void SettleTrash(const AppState& state, TrashEntry& entry, const std::function<bool(const TrashedItem&)>& itemGone,
                 const std::function<bool(const std::filesystem::path&)>& fileGone, Outcome& outcome);

// Keeps the names a rename is about to give up, so that it can be undone;
// nothing to ask, since nothing is lost when it cannot be kept.
void KeepFormerNames(AppState& state, std::vector<TrashedItem> formerNames, Outcome& outcome);
