#pragma once

#include "ops/byte_rewrite.h"

// How a transfer treats what it copies, as the options box holds it and
// Setting.ini keeps it.
struct TransferOptions {
    RewriteOptions rewrite;
    // Pictures and files past the phone's limits are fitted to them, in
    // folders whose model gives limits; elsewhere this changes nothing.
    bool fitPictures = true;
    // A file whose bytes an item of the folder already holds is copied all the same.
    bool allowDuplicates = false;

    bool operator==(const TransferOptions&) const = default;
};
