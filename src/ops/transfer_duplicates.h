#pragma once

#include "ops/transfer_plan.h"

#include <vector>

class FailureSummary;
class FolderItems;

// Takes out of the copies each whose content holds the very bytes of an item
// of the folder or of a copy before it, and notes it in skipped with the one
// it repeats, so a drop never makes an item twice. Sizes are compared first;
// only files of one size are read, and then hashed with SHA-256. A file that
// cannot be read is no duplicate: its copy finds out why. Item files are
// never read through a link.
void SkipDuplicates(std::vector<PlannedCopy>& copies, const FolderItems& items, FailureSummary& skipped);
