#pragma once

#include "fake_main_window.h"
#include "fixture_card.h"
#include "ops/app_state.h"

#include <string>
#include <vector>

// Points the window in memory at the card: its model loaded, the card
// chosen in the drive list.
void ShowFixtureCard(AppState& state, FakeMainWindow& window, const FixtureCard& card);

// Selects the tree node and fills the list from its folder, as a click does.
void OpenFolder(AppState& state, FakeMainWindow& window, const std::string& nodeText);

// The texts of one column of the list, top to bottom.
std::vector<std::string> ColumnTexts(ItemListControl& list, int column);
