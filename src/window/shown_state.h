#pragma once

#include "ops/app_state.h"

#include <filesystem>
#include <string>
#include <vector>

// What the window shows of the program's state: copied on the command worker
// when a command ends and handed to the GUI thread in one go.
struct ShownState {
    std::vector<std::string> models;
    std::string model;
    std::vector<CardRoot> cardRoots;
    std::filesystem::path card;
    FolderTree tree;
    FolderItems items;
    std::string freeSpaceText;
    bool userFolderList = false;
    // Whether the chosen card's trash holds something "元に戻す" puts back.
    bool canUndo = false;
    // Whether the model gives the folder shown limits that pictures are fitted
    // to; without them the options to fit and to add duplicates change nothing.
    bool folderHasPhoneLimits = false;

    bool operator==(const ShownState&) const = default;
};

ShownState ShownStateOf(const AppState& state);
