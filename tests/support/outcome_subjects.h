#pragma once

#include "ops/outcome.h"

#include <string>
#include <vector>

// The subjects of the outcome's items of the status, in order.
std::vector<std::string> OutcomeSubjects(const Outcome& outcome, ItemStatus status);
