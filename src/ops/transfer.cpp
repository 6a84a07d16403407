#include "ops/transfer.h"

#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/copy_progress.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/collect_files.h"
#include "ops/drives.h"
#include "ops/fitted_copies.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/item_list_sync.h"
#include "ops/refused_drops.h"
#include "ops/transfer_commit.h"
#include "ops/transfer_duplicates.h"
#include "ops/transfer_fit.h"
#include "ops/transfer_plan.h"
#include "ops/transfer_room.h"
#include "platform/platform.h"

#include <boost/format.hpp>

#include <cmath>
#include <ctime>

namespace {

// Whether the folder is in use and its definition names its MGR files, so that what a copy brings can be registered.
bool TakesFiles(const CFolderDef& folder)
{
    return !folder.GetFolderPath().empty() && !folder.GetMgrFilePath(0).empty();
}

void RefuseFolder(const CFolderDef& folder, Outcome& outcome)
{
    outcome.Refuse(Text(SystemText::FolderTakesNoFiles) + folder.LogName());
}

// The room counts the MGR files the commit then writes, so that a card
// filled by the copy still takes the entries of what it brought.
bool FitsOnCard(const AppState& state, Outcome& outcome, const std::vector<PlannedCopy>& copies,
                const CardSpace& space)
{
    const std::optional<MgrWrites> mgrWrites = MgrWritesFor(copies, *state.folderDef, state.listChanged);
    if (!mgrWrites) {
        RefuseFolder(*state.folderDef, outcome);
        return false;
    }
    const std::uint64_t needed = BytesOnCard(copies, *mgrWrites, space.clusterSize);
    if (!space.freeBytes || needed <= *space.freeBytes) {
        return true;
    }
    // Rounded up, so a shortfall of a few bytes never reads as 0.0 MB.
    const double missing = std::ceil(static_cast<double>(needed - *space.freeBytes) * 10.0 / 1048576.0) / 10.0;
    outcome.Refuse(boost::str(boost::format(Text(SystemText::NotEnoughCardSpace)) % FormatMebibytes(missing)));
    return false;
}

// The files whose rewrite failed stay on the PC as they were and are not
// copied. A picture fitted to the phone is rewritten on the PC as well, but
// its fitted copy, which is what goes to the card, is not: it was encoded
// anew from the picture's pixels, so the bytes the rewrite looks for are not
// in it as they were, and a blind replace could only break its data.
void RewriteSources(const RewriteOptions& options, std::vector<PlannedCopy>& copies, FailureSummary& left)
{
    std::erase_if(copies, [&](const PlannedCopy& copy) {
        const RewriteOutcome outcome = RewriteBytes(copy.source, options.find, options.replacement, options.backup);
        if (outcome.status == RewriteStatus::Failed) {
            left.Add(copy.source, outcome.reason);
            return true;
        }
        return false;
    });
}

// Copies the files; each one that arrived becomes an item, shown with the
// moment of the transfer as its date, and is registered at once. Returns the
// sources that became items.
std::vector<std::filesystem::path> CopyToCard(AppState& state, Interaction& ui, const std::vector<PlannedCopy>& copies,
                                              const StreamFilter& mgrFilter, Outcome& outcome, FailureSummary& left)
{
    std::vector<CopyRequest> requests;
    requests.reserve(copies.size());
    for (const PlannedCopy& copy : copies) {
        requests.push_back({copy.content, copy.destination, platform::Links::Follow});
    }
    std::vector<CopyOutcome> results;
    {
        const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::TransferProgressTitle));
        // The card may go between two files; none is then written elsewhere.
        results = CopyFiles(requests, *progress, [&state] { return !state.cardClaim.WriteRefusal(); });
    }
    const std::time_t now = std::time(nullptr);
    std::vector<ArrivedFile> arrived;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const PlannedCopy& copy = copies[i];
        if (results[i].status == CopyStatus::Copied) {
            arrived.push_back({copy.source, {copy.number, copy.name, {now, now}, ItemDataFile(copy.destination), false, copy.size}});
        } else if (results[i].status == CopyStatus::Failed) {
            left.Add(copy.source, results[i].reason);
        } else {
            left.Skip(copy.source, Text(SystemText::CopyCancelled));
        }
    }
    std::vector<std::filesystem::path> registered = RegisterArrivedFiles(state, arrived, left, mgrFilter);
    for (const std::filesystem::path& source : registered) {
        outcome.Done(NativePathToCp932Lossy(source));
    }
    return registered;
}

// Every dropped path in turn; a folder that cannot be listed fails by name,
// each file of an extension the folder does not take is named in one
// message, and a path that brings no file at all is skipped by name, as a
// drop of it would do nothing.
std::vector<std::filesystem::path> AcceptedFiles(const std::vector<std::filesystem::path>& dropped,
                                                 const CFolderDef& folder, Outcome& outcome, FailureSummary& left)
{
    std::vector<std::filesystem::path> accepted;
    std::vector<std::filesystem::path> refused;
    for (const std::filesystem::path& path : dropped) {
        const std::size_t before = accepted.size();
        const CollectedFiles found = CollectFiles(path, folder, accepted);
        for (const UnlistedFolder& unreadable : found.unlisted) {
            left.Add(unreadable.folder, SystemErrorReason(unreadable.error));
        }
        refused.insert(refused.end(), found.refused.begin(), found.refused.end());
        if (accepted.size() == before && found.unlisted.empty() && found.refused.empty()) {
            outcome.items.push_back({NativePathToCp932Lossy(path), ItemStatus::Skipped, Text(SystemText::NothingAccepted)});
        }
    }
    ReportRefusedFiles(refused, folder, outcome);
    return accepted;
}

// Fitting and the duplicate check come before numbering, so that the items
// of a drop still take consecutive free numbers, and before the room check,
// which counts what is copied.
std::vector<PlannedCopy> PrepareCopies(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& accepted,
                                       const TransferOptions& options, FittedCopies& fittedCopies,
                                       std::vector<FittedFile>& fitted, FailureSummary& duplicates,
                                       FailureSummary& left)
{
    std::vector<PlannedCopy> copies = SizedSources(accepted, left);
    // A model that gives no limits gets its files as they are, every one of them.
    if (state.folderDef->m_phoneLimits.Any()) {
        if (options.fitPictures) {
            fitted = FitToPhone(copies, *state.folderDef, ui, fittedCopies, left);
        }
        if (!options.allowDuplicates) {
            SkipDuplicates(copies, state.items, duplicates);
        }
    }
    NumberCopies(copies, *state.folderDef, state.items, left);
    return copies;
}

void Transfer(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& dropped,
              const TransferOptions& options, const TransferVolume& volume, Outcome& outcome, FailureSummary& left)
{
    if (!TakesFiles(*state.folderDef)) {
        RefuseFolder(*state.folderDef, outcome);
        return;
    }
    const std::vector<std::filesystem::path> accepted = AcceptedFiles(dropped, *state.folderDef, outcome, left);
    // The fitted pictures stay until the copy has taken them.
    FittedCopies fittedCopies;
    std::vector<FittedFile> fitted;
    FailureSummary duplicates(Text(SystemText::TransferFailedLog));
    std::vector<PlannedCopy> copies =
        PrepareCopies(state, ui, accepted, options, fittedCopies, fitted, duplicates, left);
    duplicates.ReportTo(outcome, Text(SystemText::DuplicatesHeader));
    if (copies.empty() || !FitsOnCard(state, outcome, copies, volume.space(state.card.path))) {
        return;
    }
    // Every rewrite happens before the first copy, on the files on the PC.
    if (options.rewrite.rewrite) {
        RewriteSources(options.rewrite, copies, left);
        if (copies.empty()) {
            return;
        }
    }
    const std::vector<std::filesystem::path> registered =
        CopyToCard(state, ui, copies, volume.mgrFilter, outcome, left);
    if (std::string message = FittedFilesMessage(fitted, registered); !message.empty()) {
        outcome.Tell(std::move(message));
    }
}

} // namespace

CardSpace QueryCardSpace(const std::filesystem::path& cardRoot)
{
    // With an unknown cluster size, 1 makes each file count with its exact size.
    return {platform::FreeBytes(cardRoot), platform::ClusterSize(cardRoot).value_or(1)};
}

Outcome TransferFiles(AppState& state, Interaction& ui, const std::vector<std::filesystem::path>& dropped,
                      const TransferOptions& options, const TransferVolume& volume)
{
    Outcome outcome;
    FailureSummary left(Text(SystemText::TransferFailedLog));
    if (state.card.path.empty()) {
        outcome.Refuse(Text(SystemText::NoCardForTransfer));
    } else if (state.folderDef && !RefuseOnDamagedFolder(state, outcome)) {
        // Every card path of this run uses the card chosen now.
        auto folder = std::make_shared<CFolderDef>(*state.folderDef);
        folder->m_drive = state.card.path;
        state.folderDef = folder;
        Transfer(state, ui, dropped, options, volume, outcome, left);
    }
    UpdateFreeSpace(state);
    left.ReportTo(outcome, Text(SystemText::TransferFailuresHeader));
    return outcome;
}
