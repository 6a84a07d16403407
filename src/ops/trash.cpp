/*
 * Keeps what was removed from cards in numbered folders below a root on the PC, and lists, finds,
 * creates, indexes and discards them. No list is held in memory: a query goes to the disk again,
 * where SortedSubfolders gives the folders and ReadEntry turns an index into an entry through
 * ParseTrashIndex. A new entry starts with Open, because WriteIndex and Discard work on the
 * location that Open or ReadEntry filled in. Prune goes through the folders of all cards and
 * applies the age and size limits. With an empty root or card path, queries find nothing and Open
 * fails.
 */
#include "ops/trash.h"

#include "card/card_path_key.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/numbered_folders.h"
#include "core/staged_file.h"
#include "core/system_texts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "index.txt";
constexpr const char* kIndexStagingName = "index.tmp";
// An index is a few lines per item; anything much larger is no index of ours.
constexpr std::uintmax_t kMaxIndexBytes = 16 * 1024 * 1024;

std::optional<TrashEntry> ReadEntry(const fs::path& folder)
{
    // The size is asked before anything is loaded, which also turns away a folder without an
    // index, as file_size then sets the error.
    const fs::path index = folder / kIndexName;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(index, error);
    if (error || size > kMaxIndexBytes) {
        return std::nullopt;
    }
    std::ifstream in(index, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<TrashEntry> entry = ParseTrashIndex(text);
    if (entry) {
        // The index text holds neither id nor location: the id is the number in the folder's name,
        // the location is where the folder was found.
        entry->id = LeadingNumber(folder);
        entry->location = folder;
    }
    return entry;
}

// Keeps the order of SortedSubfolders, on which Find relies when it takes the last entry as the
// newest.
std::vector<TrashEntry> EntriesIn(const fs::path& cardFolder)
{
    std::vector<TrashEntry> entries;
    for (const fs::path& folder : SortedSubfolders(cardFolder)) {
        if (std::optional<TrashEntry> entry = ReadEntry(folder)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace

std::uint64_t BytesBelow(const fs::path& folder)
{
    std::uint64_t bytes = 0;
    std::error_code error;
    // An error while walking ends the loop, so the sum then covers only what was reached; a
    // missing folder gives 0.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code sizeError;
        if (entry->is_regular_file(sizeError)) {
            bytes += entry->file_size(sizeError);
        }
    }
    return bytes;
}

Trash::Trash(fs::path root, TrashLimits limits, std::function<std::time_t()> clock)
    : m_root(std::move(root))
    , m_limits(limits)
    , m_clock(std::move(clock))
{
}

fs::path Trash::CardFolder(const fs::path& cardRoot) const
{
    return m_root / CardPathKey(cardRoot, cardRoot);
}

std::vector<TrashEntry> Trash::Entries(const fs::path& cardRoot) const
{
    return Keeps() && !cardRoot.empty() ? EntriesIn(CardFolder(cardRoot)) : std::vector<TrashEntry>{};
}

bool Trash::HasEntry(const fs::path& cardRoot) const
{
    if (!Keeps() || cardRoot.empty()) {
        return false;
    }
    const std::vector<fs::path> folders = SortedSubfolders(CardFolder(cardRoot));
    return std::any_of(folders.rbegin(), folders.rend(), [](const fs::path& folder) { return ReadEntry(folder).has_value(); });
}

std::optional<TrashEntry> Trash::Find(const fs::path& cardRoot, std::optional<unsigned long> id) const
{
    std::vector<TrashEntry> entries = Entries(cardRoot);
    if (!id) {
        return entries.empty() ? std::nullopt : std::optional<TrashEntry>(std::move(entries.back()));
    }
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const TrashEntry& e) { return e.id == *id; });
    return found == entries.end() ? std::nullopt : std::optional<TrashEntry>(std::move(*found));
}

bool Trash::Open(const fs::path& cardRoot, TrashEntry& entry) const
{
    if (!Keeps() || cardRoot.empty()) {
        return false;
    }
    const fs::path parent = CardFolder(cardRoot);
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        return false;
    }
    // Numbered in the order they are made, whatever the clock says, after any folder there, read or not.
    const std::vector<fs::path> folders = SortedSubfolders(parent);
    // With 00000003 and 00000007 there, the next id is 8 and the folder 00000008; gaps are not
    // filled, so the highest number stays the newest.
    entry.id = folders.empty() ? 1 : LeadingNumber(folders.back()) + 1;
    entry.time = m_clock();
    char name[32];
    std::snprintf(name, sizeof name, "%08lu", entry.id);
    entry.location = parent / name;
    // False also when the folder exists already, so an entry never shares a folder made by another
    // call.
    return fs::create_directory(entry.location, error);
}

bool Trash::WriteIndex(const TrashEntry& entry) const
{
    const std::string text = TrashIndexText(entry);
    StagedFile index(entry.location / kIndexName, entry.location / kIndexStagingName);
    // Each step runs only if the one before succeeded, so a short write does not get as far as
    // replacing the index.
    const bool written =
        index.IsOpen() && index.Write(text.data(), text.size()) && index.Finish() && index.Replace()
        && index.MakeReplaceDurable();
    if (!written) {
        WriteLog(Text(SystemText::TrashNotWritten) + NativePathToCp932Lossy(entry.location));
    }
    return written;
}

void Trash::Discard(const TrashEntry& entry) const
{
    std::error_code ignored;
    fs::remove_all(entry.location, ignored);
}

void Trash::Prune() const
{
    if (!Keeps()) {
        return;
    }
    struct Kept {
        TrashEntry entry;
        std::uint64_t bytes;
    };
    std::vector<Kept> all;
    for (const fs::path& card : SortedSubfolders(m_root)) {
        for (TrashEntry& entry : EntriesIn(card)) {
            // Measured before the entry is moved from, since the move may empty its location.
            const std::uint64_t bytes = BytesBelow(entry.location);
            all.push_back({std::move(entry), bytes});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Kept& a, const Kept& b) { return a.entry.time < b.entry.time; });
    std::uint64_t total = 0;
    for (const Kept& kept : all) {
        total += kept.bytes;
    }
    // With the default limits this is 2,592,000 seconds before now.
    const std::time_t oldest = m_clock() - m_limits.maxAge;
    for (const Kept& kept : all) {
        // Entries are sorted by time, so once one is young enough and the total fits, the later
        // ones pass too. With a limit of 1000 bytes and young entries of 600, 300 and 400, the
        // first goes, 700 remain and the loop ends. A single entry above the size limit goes as
        // well, however new.
        if (kept.entry.time >= oldest && total <= m_limits.maxBytes) {
            break;
        }
        Discard(kept.entry);
        total -= kept.bytes;
    }
}
