#pragma once

#include "ops/outcome.h"

#include <functional>
#include <ostream>
#include <string>

// How a command names an item it did not do (UTF-8).
using ItemWording = std::function<std::string(const ItemResult& item)>;

// "<subject> : <reason>", as the window's failure messages name an item.
std::string PlainItemWording(const ItemResult& item);

// Each message of the outcome, then each item not done that no message
// names, on a "quillfern-cli: " line of its own, in UTF-8: a script learns
// from the error output what was left undone.
void WriteOutcome(const Outcome& outcome, const ItemWording& wording, std::ostream& err);
