/*
 * Saves card items to a PC folder in two passes: the first turns each number with a usable data
 * file into a copy request, the second matches the copy results back to the items. One
 * SaveToPcNames hands out the destinations of the whole run, so two items with the same title do
 * not collide. Items turned down up front and copies that fail or are cancelled gather in one
 * summary, reported to the outcome last.
 */
#include "ops/pc_folder_copy.h"

#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/copy_progress.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/pc_file_name.h"
#include "ops/save_to_pc_names.h"

#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The item's file in the PC folder, named after its safe display name with
// the card file's extension; CopyFiles asks for the next free name when
// another file takes this one before the copy is in place.
CopyRequest PcCopy(const std::string& displayName, const fs::path& cardFile, SaveToPcNames& names)
{
    const fs::path::string_type cardName = cardFile.filename().native();
    const std::size_t dot = cardName.rfind('.');
    // The last dot alone splits the name: "A.B.dat" gives the title "A.B" and the extension
    // ".dat"; without a dot the whole name is the title.
    const fs::path extension = dot == fs::path::string_type::npos ? fs::path() : fs::path(cardName.substr(dot));
    const fs::path cardTitle = cardName.substr(0, dot);
    const std::string title = SafePcFileName(displayName, NativePathToCp932Lossy(cardTitle), PcUsesWindowsNames());
    // A title with no native form falls back to the card file's own.
    const fs::path pcTitle = Cp932ToNativePath(title).value_or(cardTitle);
    // The callback holds names by reference, so the SaveToPcNames must outlive the request.
    return {cardFile, names.Take(pcTitle, extension), platform::Links::Refuse,
            [&names, pcTitle, extension] { return names.Take(pcTitle, extension); }};
}

} // namespace

std::vector<fs::path> CopyItemsIntoPcFolder(const AppState& state, Interaction& ui, const std::vector<int>& numbers,
                                            const fs::path& folder, Outcome& outcome)
{
    std::vector<fs::path> arrived;
    if (!state.folderDef) {
        return arrived;
    }
    FailureSummary left(Text(SystemText::SaveFailedLog));
    const DataFileIndex cardFiles(*state.folderDef);
    SaveToPcNames names(folder);
    std::vector<CopyRequest> requests;
    // Grows in step with requests: a number passed over adds to neither, so index i means the same
    // item in both and in results.
    std::vector<std::string> itemNames;
    for (const int number : numbers) {
        const FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        const auto [source, kind] = cardFiles.EntryFor(number);
        if (!left.IsFileToActOn(item->name, kind)) {
            continue;
        }
        requests.push_back(PcCopy(item->name, source, names));
        itemNames.push_back(item->name);
    }
    if (!requests.empty()) {
        // Declared outside the block below, which destroys the progress before anything is
        // reported.
        std::vector<CopyOutcome> results;
        {
            const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::SaveProgressTitle));
            results = CopyFiles(requests, *progress);
        }
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (results[i].status == CopyStatus::Copied) {
                outcome.Done(itemNames[i]);
                arrived.push_back(requests[i].destination);
            } else if (results[i].status == CopyStatus::Failed) {
                left.Add(itemNames[i], results[i].reason);
            } else {
                left.Skip(itemNames[i], Text(SystemText::CopyCancelled));
            }
        }
    }
    left.ReportTo(outcome, Text(SystemText::SaveFailuresHeader));
    return arrived;
}
