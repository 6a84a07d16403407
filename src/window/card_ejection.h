#pragma once

#include "ops/outcome.h"

#include <memory>

class Interaction;
struct AppState;
namespace platform {
class CardEjector;
}

// Takes the chosen card out with the system's ejector, or with the one a
// test put in its place; on the command worker.
Outcome EjectChosenCard(AppState& state, Interaction& ui);

// For tests: every window takes cards out with this ejector from now on, so
// no test unmounts a real volume.
void UseCardEjector(std::unique_ptr<platform::CardEjector> ejector);
