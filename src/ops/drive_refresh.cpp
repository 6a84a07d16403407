#include "ops/drive_refresh.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

bool SameRoots(const std::vector<CardRoot>& listed, const std::vector<std::filesystem::path>& roots)
{
    return std::equal(listed.begin(), listed.end(), roots.begin(), roots.end(),
                      [](const CardRoot& entry, const std::filesystem::path& root) { return entry.path == root; });
}

// The card is gone, so a commit now could only fail, or land in the empty
// mount point left behind. The items' changes leave the state that commits
// read, and with no card chosen a folder shown meanwhile reads nothing.
void SetRemovedCardAside(AppState& state, RemovedCard& removed)
{
    removed = {state.card.path,   state.cardClaim.Identity(), state.shown.model,
               state.shown.folder, state.listChanged,         {}};
    if (removed.changed) {
        removed.items = state.items;
    }
    state.listChanged = false;
    state.folderDef.reset();
    state.mgrFilesWithRows.clear();
    SetChosenCard(state, CardRoot{});
    state.items.Clear();
}

// The card is shown again in the folder it was taken out of, while the
// model it was shown with is still chosen.
void ShowRemovedCardAgain(AppState& state, RemovedCard& removed, std::size_t position, Outcome& outcome)
{
    if (state.model != removed.model || !removed.folder || !state.tree.Shows(*removed.folder)) {
        return;
    }
    SetChosenCard(state, state.cardRoots[position]);
    state.tree.selected = removed.folder;
    // Read afresh even when changes wait: which MGR files hold items now is
    // what their commit has to empty.
    outcome.Merge(FillItemList(state));
    if (removed.changed) {
        state.items = std::move(removed.items);
        state.listChanged = true;
    }
    removed = RemovedCard{};
}

} // namespace

Outcome RefreshDriveList(AppState& state, RemovedCard& removed, const std::vector<std::filesystem::path>& systemRoots)
{
    Outcome outcome;
    std::vector<std::filesystem::path> roots = systemRoots;
    roots.insert(roots.end(), state.cardFolders.begin(), state.cardFolders.end());
    roots = SortedCardRoots(roots);
    if (SameRoots(state.cardRoots, roots)) {
        return outcome;
    }
    for (const std::filesystem::path& root : roots) {
        if (!CardPosition(state, root)) {
            WriteLog(boost::str(boost::format(Text(SystemText::DriveFound)) % NativePathToCp932Lossy(root)));
        }
    }
    PutCardRoots(state, roots);

    const bool shownCardGone = !state.card.path.empty() && !CardPosition(state, state.card.path);
    if (shownCardGone) {
        SetRemovedCardAside(state, removed);
    }
    if (state.card.path.empty()) {
        const std::optional<std::size_t> back = CardPosition(state, removed.card);
        if (back && removed.identity && platform::IdentityOfCard(removed.card) == removed.identity) {
            ShowRemovedCardAgain(state, removed, *back, outcome);
        }
    }
    UpdateFreeSpace(state);
    if (shownCardGone) {
        const std::string text = Text(SystemText::CardRemoved) + NativePathToCp932Lossy(removed.card);
        WriteLog(text);
        outcome.Tell(text);
    }
    return outcome;
}

bool LeaveRemovedCard(Interaction& ui, RemovedCard& removed)
{
    if (removed.changed && !ui.AskYesNo(Text(SystemText::RemovedCardChangesQuestion))) {
        return false;
    }
    removed = RemovedCard{};
    return true;
}
