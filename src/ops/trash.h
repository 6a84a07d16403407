#pragma once

#include "ops/trash_entry.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// How long the trash keeps an entry, and how many bytes it keeps in all.
struct TrashLimits {
    std::time_t maxAge = 30 * 24 * 60 * 60;
    std::uint64_t maxBytes = std::uint64_t{1} << 30;
};

// What deleting took from the cards, on the PC beside the MGR backups: one
// folder per card (named as the backups name their folders), in it one
// folder per entry with the entry's files and its index. An entry counts
// once its index is on the disk whole; a folder without a readable index is
// no entry, and leaves the others as they are.
class Trash {
public:
    // An empty root keeps nothing: removals go without a way back.
    explicit Trash(std::filesystem::path root = {}, TrashLimits limits = {},
                   std::function<std::time_t()> clock = [] { return std::time(nullptr); });

    bool Keeps() const { return !m_root.empty(); }
    const TrashLimits& Limits() const { return m_limits; }
    std::time_t Now() const { return m_clock(); }

    // The card's entries, oldest first.
    std::vector<TrashEntry> Entries(const std::filesystem::path& cardRoot) const;
    // Whether the card has an entry; reads no more indexes than it takes to find one.
    bool HasEntry(const std::filesystem::path& cardRoot) const;
    // The card's newest entry, or the one with the id.
    std::optional<TrashEntry> Find(const std::filesystem::path& cardRoot, std::optional<unsigned long> id) const;

    // A new, empty folder for the card's next entry, whose id and location
    // it sets; false when none could be made.
    bool Open(const std::filesystem::path& cardRoot, TrashEntry& entry) const;
    // Writes the entry's index into its folder, durably, over the one it
    // had; false (and logged) when it could not be written whole.
    bool WriteIndex(const TrashEntry& entry) const;
    // Takes the entry with all its files out of the trash.
    void Discard(const TrashEntry& entry) const;
    // Removes the entries older than the limit, then, oldest first, as many
    // as the size limit asks, whichever card they are of.
    void Prune() const;

private:
    std::filesystem::path CardFolder(const std::filesystem::path& cardRoot) const;

    std::filesystem::path m_root;
    TrashLimits m_limits;
    std::function<std::time_t()> m_clock;
};

// The bytes of the files below the folder.
std::uint64_t BytesBelow(const std::filesystem::path& folder);
