#pragma once

#include "core/binary_file.h"
#include "ops/outcome.h"
#include "ops/transfer_options.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class Interaction;
struct AppState;

// What the transfer needs to know of the card's volume before it copies.
struct CardSpace {
    // Nothing when the system cannot tell; the copy then finds out.
    std::optional<std::uint64_t> freeBytes;
    std::uint32_t clusterSize = 1;
};
using CardSpaceQuery = std::function<CardSpace(const std::filesystem::path& cardRoot)>;

// The card's free bytes and cluster size as the system reports them.
CardSpace QueryCardSpace(const std::filesystem::path& cardRoot);

// What the transfer learns of the card's volume and how it writes the MGR
// files there; tests put a card that fills up in its place.
struct TransferVolume {
    CardSpaceQuery space = QueryCardSpace;
    StreamFilter mgrFilter;
};

// Puts the dropped files and folders onto the card, into the current folder:
// each file the folder takes, rewritten first when the options say so, is
// copied under the next free item number's data-file name and becomes an
// item, written into the folder's MGR files as soon as the copy ends. Where
// the folder's model gives phone limits and the options fit pictures, each
// picture is fitted to them first (the PC file stays as it is) and a file the
// phone could not open is refused; the outcome names what was fitted. Unless
// the options allow duplicates, a file with the bytes of an item of the
// folder, or of a file before it in the drop, is skipped by name. The
// files must fit on the card, as they are copied, with those MGR files. Files that did not
// arrive, or whose entries could not be written, get no item and are named
// in the outcome. A dropped path that brings nothing the folder takes is
// skipped by name; a folder whose MGR files have no usable names takes
// nothing. Runs on the command worker.
Outcome TransferFiles(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& dropped,
                      const TransferOptions& options, const TransferVolume& volume = {});
