#pragma once

#include "ops/folder_tree.h"
#include "ops/outcome.h"

#include <filesystem>

class Interaction;
struct AppState;

// The user chose another folder in the tree: the pending changes go to the
// folder being left, then the items of the chosen one are read.
Outcome ChangeFolder(AppState& state, Interaction& ui, const FolderRef& folder);

// The user chose another card of the drive list: pending changes go to the
// card that was shown, then the tree is rebuilt for the chosen one and the
// same folder read from it; a user folder the card lacks gives way to the
// user-folder list.
Outcome ChangeCard(AppState& state, Interaction& ui, const std::filesystem::path& root);
