/*
 * Keeps the drive list and the chosen card in step. The combo box and state.cardRoots are refilled
 * together in one order, so a combo position is also an index into cardRoots. A search joins the
 * system's roots with state.cardFolders, logs each distinct one, sorts them, lists them and
 * chooses the first. PutCardRoots alone leaves state.card as it was, so its caller has to choose
 * afterwards.
 */
#include "ops/drives.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/main_window_controls.h"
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

// Roots are logged in the order given, before sorting. False means that no card is listed.
bool FillDriveList(AppState& state, const std::vector<std::filesystem::path>& roots)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& root : roots) {
        if (std::find(found.begin(), found.end(), root) == found.end()) {
            found.push_back(root);
            WriteLog(boost::str(boost::format(Text(SystemText::DriveFound)) % NativePathToCp932Lossy(root)));
        }
    }
    ListCardRoots(state, SortedCardRoots(found));
    return !state.cardRoots.empty();
}

// The CP932 text is made once per root, not in each comparison. Different paths can give the same
// text when characters are replaced, so the path itself breaks ties and the order stays definite.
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
    MainWindowControls& window = *state.mainDlg;
    window.ResetCombo(MainWindowControls::kDriveCombo);
    state.cardRoots.clear();
    for (const std::filesystem::path& root : roots) {
        window.AppendCardEntry(root);
        // A root CP932 cannot hold stays listed with an empty text, so the positions still match
        // the combo box.
        state.cardRoots.push_back({root, NativePathToCp932(root).value_or(std::string())});
    }
}

namespace {

// With no cards listed, position 0 is out of range and the chosen card becomes empty.
void ChooseCardAt(AppState& state, std::size_t position)
{
    state.card = position < state.cardRoots.size() ? state.cardRoots[position] : CardRoot{};
    state.mainDlg->SelectComboEntry(MainWindowControls::kDriveCombo, static_cast<int>(position));
}

} // namespace

void ChooseCard(AppState& state, const std::function<bool(const CardRoot&)>& accepts)
{
    const auto found = std::find_if(state.cardRoots.begin(), state.cardRoots.end(), accepts);
    ChooseCardAt(state, found != state.cardRoots.end() ? static_cast<std::size_t>(found - state.cardRoots.begin()) : 0);
}

void TakeCardChosenInList(AppState& state)
{
    const int position = state.mainDlg->SelectedComboEntry(MainWindowControls::kDriveCombo);
    // The sign is tested before the cast, since -1 would turn into a huge index.
    state.card = position >= 0 && static_cast<std::size_t>(position) < state.cardRoots.size()
                     ? state.cardRoots[static_cast<std::size_t>(position)]
                     : CardRoot{};
}

// "/media/CARD/" ends in a separator and so has no file name; its parent "/media/CARD" gives
// "CARD". A bare root has nothing below it and is returned whole.
std::filesystem::path CardVolumeName(const std::filesystem::path& root)
{
    std::filesystem::path trimmed = root;
    if (!trimmed.has_filename() && trimmed.has_relative_path()) {
        trimmed = trimmed.parent_path();
    }
    return trimmed.has_relative_path() ? trimmed.filename() : root;
}

void UpdateFreeSpace(AppState& state)
{
    // Stays empty without a card or when the free space cannot be read, which clears the figure
    // shown before.
    std::string text;
    if (!state.card.path.empty()) {
        if (const auto freeBytes = platform::FreeBytes(state.card.path)) {
            text = FormatFreeSpace(*freeBytes);
        }
    }
    state.mainDlg->SetFreeSpaceText(text);
}

std::string FormatFreeSpace(std::uint64_t freeBytes)
{
    // 1048576 is 1024 * 1024: 1572864 bytes become 1.5.
    return FormatMebibytes(static_cast<double>(freeBytes) / 1048576.0) + Text(SystemText::FreeSpaceSuffix);
}

std::string FormatMebibytes(double mebibytes)
{
    // to_chars rounds like printf's "%.1f" but never takes the locale's decimal comma.
    char buffer[64];
    // Even 2^64 bytes, 17592186044416.0 mebibytes, take only 16 of the 64 characters. to_chars
    // writes no terminating zero, so the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mebibytes, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}
