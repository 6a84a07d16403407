#pragma once

#include "ops/outcome.h"

class Interaction;
struct AppState;
namespace platform {
class CardEjector;
}

// Takes the chosen card out safely, in the window and on the command line
// alike. The items' changes go to the card as when the user leaves the
// folder, the card's writes are put on it, and the card is let go: its lock
// dropped, the items emptied, no card chosen, so nothing more is written to
// it. Then the system unmounts it and powers off its reader. Taken out, the
// card leaves the drive list; a card the system keeps (in use, or a failure)
// is shown again as it was; a folder or a drive the system cannot take out
// stays closed. Every ending is told and logged. Runs on the command worker.
Outcome EjectCard(AppState& state, Interaction& ui, platform::CardEjector& ejector);
