#pragma once

#include "ops/outcome.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// How a command names an item it did not do (UTF-8).
using ItemWording = std::function<std::string(const ItemResult& item)>;

// "<subject> : <reason>", as the window's failure messages name an item.
std::string PlainItemWording(const ItemResult& item);

// Each line of the message (UTF-8) that holds anything on a "quillfern-cli: " line of its own,
// as TerminalText shows it, so that a script reading the error output line
// by line never takes part of a message for something else.
void WriteMessage(std::string_view utf8, std::ostream& err);

// Each message of the outcome, then each item not done that no message
// names, as WriteMessage writes them: a script learns from the error
// output what was left undone.
void WriteOutcome(const Outcome& outcome, const ItemWording& wording, std::ostream& err);
