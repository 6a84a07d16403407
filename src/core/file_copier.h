#pragma once

#include "core/binary_file.h"
#include "core/copy_progress.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct CopyRequest {
    std::filesystem::path source;
    std::filesystem::path destination;
    // A card file is never read through a link; a file from the PC may be a link of the user's.
    platform::Links sourceLinks = platform::Links::Refuse;
    // When set, nothing is ever replaced: a destination name taken when the
    // file is put in place, also by an entry that appeared after the name
    // was chosen, is given up for the next name this gives, in the same
    // folder, as often as it takes.
    std::function<std::filesystem::path()> nextFreeName = {};
};

enum class CopyStatus {
    Copied,     // the whole file is under the destination name and on the device
    Failed,     // reason holds the system's error text, or what the source is when it is no file
    Cancelled,  // the user stopped the copy before this file arrived
};

struct CopyOutcome {
    CopyStatus status = CopyStatus::Cancelled;
    // CP932; empty unless the copy failed.
    std::string reason;
};

// Whether the destinations are still where they are meant to be (the card
// the copy was started for, not the empty mount point it left behind).
using DestinationCheck = std::function<bool()>;

// The staging name a copy is written under, beside its destination, in a
// folder only this program writes to (a card's folder). A copy that never
// replaces (a request with a next free name, into a folder of the user's)
// stages under a name of its own instead and removes nothing it finds.
inline constexpr const char* kCopyStagingFileName = "QFCOPY.$$$";

// Copies every source to its own destination, in order, and returns one
// outcome per request. A missing destination folder is created only inside
// a parent that exists, never further up its path; an existing destination
// is replaced without asking, unless the request names a next free name. The check, when given, is asked before each
// file is written, after FileStarted: once it fails, that file and every one after it fail with a reason
// that says the card went away, and nothing more is written. Each file is written under the
// staging name in its destination's folder, put on the device and only then
// renamed into place, so no partial file ever carries a destination name; a
// failed or cancelled file leaves nothing behind. The filter is for tests.
// The progress hears Start once with the sizes the sources have now,
// FileStarted before each file, BytesCopied with the running count of bytes
// written after each chunk (a failed file's bytes stay counted, so the count
// never goes back), CancelRequested before each file and each chunk, and
// Finished once at the end, whatever happened.
std::vector<CopyOutcome> CopyFiles(const std::vector<CopyRequest>& requests, CopyProgress& progress,
                                   const DestinationCheck& destinationThere = {}, const StreamFilter& filter = {});
