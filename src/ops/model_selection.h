#pragma once

#include "ops/outcome.h"

#include <filesystem>
#include <string>

class Interaction;
struct AppState;

// Fills the model list with the model definition files of the model folders
// (AppState::files), each model once, in byte order of their CP932 titles.
// Returns whether it holds at least one model.
bool FillModelList(AppState& state);

// Makes the chosen model the loaded definition, read from the first model
// folder that holds it (an empty one when none is chosen or its file cannot
// be read).
void LoadModelDefinition(AppState& state);

// The user chose another model (CP932): the pending changes go to the folder
// being left, then the new model's tree is built and its first folder shown.
Outcome ChangeModel(AppState& state, Interaction& ui, const std::string& model);
