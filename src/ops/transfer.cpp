/*
 * Hands one list of planned copies from step to step: plan, room check, optional rewrite, list
 * rows, copy. TransferThread starts the chain only with a card and a folder, and afterwards
 * refreshes the free space and shows the gathered failures whatever the result. Planning,
 * rewriting and copying all add to the same failure summary, so one message covers them. Rows go
 * into the list before the copy starts, and CopyToCard takes back those whose file did not arrive.
 */
#include "ops/transfer.h"

#include "config/folder_def.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/byte_rewrite.h"
#include "ops/collect_files.h"
#include "ops/drives.h"
#include "ops/failure_summary.h"
#include "ops/item_list_control.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "ops/transfer_plan.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <cmath>
#include <ctime>
#include <set>

namespace {

bool FitsOnCard(MainWindowControls& window, const std::vector<PlannedCopy>& copies, const CardSpace& space)
{
    const std::uint64_t needed = BytesOnCard(copies, space.clusterSize);
    // Unknown free space counts as enough. Past this test the value exists and is smaller than
    // needed, so the unsigned subtraction below cannot wrap.
    if (!space.freeBytes || needed <= *space.freeBytes) {
        return true;
    }
    // Rounded up, so a shortfall of a few bytes never reads as 0.0 MB.
    const double missing = std::ceil(static_cast<double>(needed - *space.freeBytes) * 10.0 / 1048576.0) / 10.0;
    // One byte short gives 0.1; 1572865 bytes short (1.5 MB and one byte) gives 1.6.
    window.ShowMessage(boost::str(boost::format(Text(SystemText::NotEnoughCardSpace)) % FormatMebibytes(missing)));
    return false;
}

// The files whose rewrite failed stay on the PC as they were and are not copied.
void RewriteSources(MainWindowControls& window, std::vector<PlannedCopy>& copies, FailureSummary& left)
{
    const std::string find = window.GetEditText(MainWindowControls::kFindEdit);
    const std::string replacement = window.GetEditText(MainWindowControls::kReplacementEdit);
    const bool makeBackup = window.IsChecked(MainWindowControls::kBackupCheck);
    // The predicate does the rewriting itself; erase_if calls it once per copy, so no file is
    // rewritten twice.
    std::erase_if(copies, [&](const PlannedCopy& copy) {
        const RewriteOutcome outcome = RewriteBytes(copy.source, find, replacement, makeBackup);
        if (outcome.status == RewriteStatus::Failed) {
            left.Add(copy.source, outcome.reason);
            return true;
        }
        return false;
    });
}

void AppendRows(ItemListControl& list, const std::vector<PlannedCopy>& copies)
{
    const std::time_t now = std::time(nullptr);
    std::vector<RowTexts> rows;
    rows.reserve(copies.size());
    for (const PlannedCopy& copy : copies) {
        rows.push_back(MakeListRow(copy.number, copy.name, now));
    }
    list.AppendRows(rows);
}

// A row must never outlive the file it stands for.
void RemoveRows(ItemListControl& list, const std::set<int>& numbers)
{
    if (numbers.empty()) {
        return;
    }
    const std::vector<RowTexts> rows = list.AllRowTexts();
    // Runs from the last row up because the row indices come from the snapshot: deleting row 0
    // first would move row 1 to 0, and the next deletion would hit the wrong row.
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        const std::string& number = rows[static_cast<std::size_t>(row)].at(ItemListControl::kNumberColumn);
        if (numbers.contains(ParseItemNumber(number))) {
            list.DeleteRow(row);
        }
    }
}

// Copies the files and takes back the rows of those that did not arrive;
// true when any file arrived.
bool CopyToCard(MainWindowControls& window, const std::vector<PlannedCopy>& copies, FailureSummary& left)
{
    std::vector<CopyRequest> requests;
    requests.reserve(copies.size());
    for (const PlannedCopy& copy : copies) {
        requests.push_back({copy.source, copy.destination});
    }
    std::vector<CopyOutcome> outcomes;
    {
        // The block ends the progress display before any rows are removed or failures noted.
        const std::unique_ptr<CopyProgress> progress = window.OpenCopyProgress(Text(SystemText::TransferProgressTitle));
        outcomes = CopyFiles(requests, *progress);
    }
    std::set<int> missing;
    // Outcomes are matched to copies by position, so requests must keep the order of copies.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (outcomes[i].status == CopyStatus::Failed) {
            left.Add(copies[i].source, outcomes[i].reason);
        } else if (outcomes[i].status == CopyStatus::Cancelled) {
            left.Add(copies[i].source, Text(SystemText::CopyCancelled), false);
        }
        if (outcomes[i].status != CopyStatus::Copied) {
            missing.insert(copies[i].number);
        }
    }
    RemoveRows(window.ItemList(), missing);
    // Counts files by their numbers, so each copy needs its own: 2 missing of 5 gives true, 5 of 5
    // false.
    return missing.size() < copies.size();
}

// Everything between the chosen card and the copy; false when nothing is to be copied.
bool Transfer(AppState& state, const std::filesystem::path& cardRoot, const CardSpaceQuery& cardSpace,
              FailureSummary& left)
{
    MainWindowControls& window = *state.mainDlg;
    // Every card path of this run uses the card chosen now.
    auto folder = std::make_shared<CFolderDef>(*state.folderDef);
    // The drive is set on a fresh copy that then replaces the shared definition, so a holder of
    // the old one sees no change.
    folder->m_drive = cardRoot;
    state.folderDef = folder;

    std::vector<std::filesystem::path> accepted;
    for (const std::filesystem::path& dropped : state.droppedPaths) {
        CollectFiles(dropped, *folder, accepted);
    }
    std::vector<PlannedCopy> copies = PlanTransfer(accepted, *folder, window.ItemList(), left);
    // The card is asked for its space only when something is planned, so an empty plan never leads
    // to the space message.
    if (copies.empty() || !FitsOnCard(window, copies, cardSpace(cardRoot))) {
        return false;
    }
    // Every rewrite happens before the first copy, on the files on the PC.
    if (window.IsChecked(MainWindowControls::kRewriteCheck)) {
        RewriteSources(window, copies, left);
        // Failed rewrites may have emptied the list since the check above.
        if (copies.empty()) {
            return false;
        }
    }
    AppendRows(window.ItemList(), copies);
    return CopyToCard(window, copies, left);
}

} // namespace

CardSpace QueryCardSpace(const std::filesystem::path& cardRoot)
{
    // With an unknown cluster size, 1 makes each file count with its exact size.
    return {platform::FreeBytes(cardRoot), platform::ClusterSize(cardRoot).value_or(1)};
}

void TransferThread(AppState& state, const CardSpaceQuery& cardSpace)
{
    MainWindowControls& window = *state.mainDlg;
    const std::filesystem::path cardRoot = state.card.path;
    FailureSummary left(Text(SystemText::TransferFailedLog));
    if (cardRoot.empty()) {
        window.ShowMessage(Text(SystemText::NoCardForTransfer));
    } else if (state.folderDef && Transfer(state, cardRoot, cardSpace, left)) {
        // Stays untouched when no file arrived, since all added rows are gone again by then.
        state.listChanged = true;
    }
    UpdateFreeSpace(state);
    left.ShowIfAny(window, Text(SystemText::TransferFailuresHeader));
}
