#pragma once

#include "fake_interaction.h"
#include "fixture_card.h"
#include "config/phone_limits.h"
#include "ops/app_state.h"

#include <string>
#include <vector>

// Points the state at the card: its model loaded, the card chosen in the drive list.
void ShowFixtureCard(AppState& state, const FixtureCard& card);

// Chooses the section's folder (or the user folder of the number inside the
// user-folder section) and reads its items, as a click in the tree does.
void OpenFolder(AppState& state, Interaction& ui, const std::string& section);
void OpenUserFolder(AppState& state, Interaction& ui, int number);

// Shows folder B of the card with items named as given, numbered 10, 11, …,
// each with a data file ABC00nn.JPG holding "data nn".
void OpenNamedItemsInB(AppState& state, Interaction& ui, const FixtureCard& card, const std::vector<std::string>& names);

// Shows the card's user-folder list with the user folders 0 "Trip" and 5 "Work", all ticked.
void OpenTickedUserFolderList(AppState& state, Interaction& ui, const FixtureCard& card);

// The folder shown gets the phone's limits, as a model giving them would set
// them; call while no command runs. A window shows them after its next command.
void GiveShownFolderLimits(AppState& state, const PhoneLimits& limits);

// The texts the list shows in one column, top to bottom.
std::vector<std::string> ColumnTexts(const FolderItems& items, ItemColumn column);
