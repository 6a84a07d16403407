#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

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

// Puts the files and folders of AppState::droppedPaths onto the card, into
// the current folder: each accepted file, rewritten first when the option is
// ticked, is copied under the next free item number's data-file name and gets
// its row at once. Files that did not arrive lose their row again and are
// named in one message at the end. Runs on the worker, with the controls
// disabled.
void TransferThread(AppState& state, const CardSpaceQuery& cardSpace = QueryCardSpace);
