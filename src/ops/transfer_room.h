#pragma once

#include "ops/transfer_plan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CFolderDef;

// What the commit that registers a transfer writes of the folder's MGR
// files. A file the card lacks yet keeps its clusters; a file replaced takes
// clusters for its staging file only until the rename lets the old one go.
struct MgrWrites {
    std::size_t created = 0;
    std::size_t replaced = 0;
};

// The MGR files that registering the planned copies writes, as the card
// holds them now: each file of their numbers, and file 0, which every
// commit writes when it is missing. otherChanges: the items hold changes
// not yet written, which the commit writes as well, into files the card
// has. Nothing when one of those files has no usable name, so that what the
// copy brought could never be registered.
std::optional<MgrWrites> MgrWritesFor(const std::vector<PlannedCopy>& copies, const CFolderDef& folder,
                                      bool otherChanges);

// The bytes the copies and their registration take on a volume with the
// cluster size: every file in whole clusters, and of the staging files of
// replaced MGR files one at a time, since the commit replaces them in turn.
std::uint64_t BytesOnCard(const std::vector<PlannedCopy>& copies, const MgrWrites& mgrWrites,
                          std::uint32_t clusterSize);
