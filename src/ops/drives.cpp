/*
 * Builds the drive list and keeps the chosen card in step with it. Roots pass from
 * FindRemovableDrives through FillDriveList, which logs them, and SortedCardRoots into
 * ListCardRoots, which stores them and then chooses one. A choice ends in SetChosenCard, where the
 * claim and state.card change together. The free space is read apart from that: UpdateFreeSpace
 * has to run after a choice before FreeSpaceText shows the new card's figure.
 */
#include "ops/drives.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <algorithm>
#include <charconv>

bool FindRemovableDrives(AppState& state)
{
    std::vector<std::filesystem::path> roots = platform::RemovableCardRoots();
    roots.insert(roots.end(), state.cardFolders.begin(), state.cardFolders.end());
    return FillDriveList(state, roots);
}

bool FillDriveList(AppState& state, const std::vector<std::filesystem::path>& roots)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& root : roots) {
        // A --card folder that the system also reports is logged and listed once, at its first
        // place; the log follows the order given, not the sorted one.
        if (std::find(found.begin(), found.end(), root) == found.end()) {
            found.push_back(root);
            WriteLog(boost::str(boost::format(Text(SystemText::DriveFound)) % NativePathToCp932Lossy(root)));
        }
    }
    ListCardRoots(state, SortedCardRoots(found));
    return !state.cardRoots.empty();
}

std::vector<std::filesystem::path> SortedCardRoots(const std::vector<std::filesystem::path>& roots)
{
    struct Entry {
        std::filesystem::path root;
        std::string shown;
    };
    std::vector<Entry> entries;
    for (const std::filesystem::path& root : roots) {
        if (std::none_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.root == root; })) {
            entries.push_back({root, NativePathToCp932Lossy(root)});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Lossy conversion can give two different roots the same text, so the path itself settles
        // a tie and the order stays the same on each run.
        return a.shown != b.shown ? a.shown < b.shown : a.root < b.root;
    });
    std::vector<std::filesystem::path> sorted;
    for (Entry& entry : entries) {
        sorted.push_back(std::move(entry.root));
    }
    return sorted;
}

void ListCardRoots(AppState& state, const std::vector<std::filesystem::path>& roots)
{
    PutCardRoots(state, roots);
    ChooseCard(state, [](const CardRoot&) { return true; });
}

void PutCardRoots(AppState& state, const std::vector<std::filesystem::path>& roots)
{
    state.cardRoots.clear();
    for (const std::filesystem::path& root : roots) {
        // A root with no CP932 form stays in the list with an empty text; its path still serves to
        // find and choose it.
        state.cardRoots.push_back({root, NativePathToCp932(root).value_or(std::string())});
    }
}

void ChooseCard(AppState& state, const std::function<bool(const CardRoot&)>& accepts)
{
    const auto found = std::find_if(state.cardRoots.begin(), state.cardRoots.end(), accepts);
    // With an empty list this chooses an empty CardRoot, which stands for no card.
    SetChosenCard(state, found != state.cardRoots.end() ? *found
                         : state.cardRoots.empty()     ? CardRoot{}
                                                       : state.cardRoots.front());
}

void SetChosenCard(AppState& state, CardRoot card)
{
    // The claim takes the path before the move below empties card.
    state.cardClaim.Choose(card.path);
    state.card = std::move(card);
}

std::optional<std::size_t> CardPosition(const AppState& state, const std::filesystem::path& root)
{
    const auto found = std::find_if(state.cardRoots.begin(), state.cardRoots.end(),
                                    [&](const CardRoot& entry) { return entry.path == root; });
    // An empty root means no card, so it has no position.
    if (root.empty() || found == state.cardRoots.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - state.cardRoots.begin());
}

std::filesystem::path CardVolumeName(const std::filesystem::path& root)
{
    std::filesystem::path trimmed = root;
    // A trailing separator leaves the file name empty: "/media/user/CARD/" becomes
    // "/media/user/CARD", which gives "CARD". "/" has no relative part and is returned whole.
    if (!trimmed.has_filename() && trimmed.has_relative_path()) {
        trimmed = trimmed.parent_path();
    }
    return trimmed.has_relative_path() ? trimmed.filename() : root;
}

void UpdateFreeSpace(AppState& state)
{
    state.freeBytes = state.card.path.empty() ? std::nullopt : platform::FreeBytes(state.card.path);
}

std::string FreeSpaceText(const AppState& state)
{
    return state.freeBytes ? FormatFreeSpace(*state.freeBytes) : std::string();
}

std::string FormatFreeSpace(std::uint64_t freeBytes)
{
    return FormatMebibytes(static_cast<double>(freeBytes) / 1048576.0) + Text(SystemText::FreeSpaceSuffix);
}

std::string FormatMebibytes(double mebibytes)
{
    // to_chars rounds like printf's "%.1f" but never takes the locale's decimal comma.
    char buffer[64];
    // to_chars writes no terminating null, so result.ptr marks the end. The largest byte count
    // FormatFreeSpace can pass gives "17592186044416.0", 16 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mebibytes, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}
