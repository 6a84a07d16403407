#include "ops/save_to_pc.h"

#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/copy_progress.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/pc_file_name.h"
#include "ops/save_to_pc_names.h"

#include <boost/format.hpp>

namespace {

namespace fs = std::filesystem;

// The item's file in the PC folder, named after its safe display name with
// the card file's extension; CopyFiles asks for the next free name when
// another file takes this one before the copy is in place.
CopyRequest PcCopy(const std::string& displayName, const fs::path& cardFile, SaveToPcNames& names)
{
    const fs::path::string_type cardName = cardFile.filename().native();
    const std::size_t dot = cardName.rfind('.');
    const fs::path extension = dot == fs::path::string_type::npos ? fs::path() : fs::path(cardName.substr(dot));
    const fs::path cardTitle = cardName.substr(0, dot);
    const std::string title = SafePcFileName(displayName, NativePathToCp932Lossy(cardTitle), PcUsesWindowsNames());
    const fs::path pcTitle = Cp932ToNativePath(title).value_or(cardTitle);
    return {cardFile, names.Take(pcTitle, extension), platform::Links::Refuse,
            [&names, pcTitle, extension] { return names.Take(pcTitle, extension); }};
}

// Tells where the files went and opens the folder when the user wants to see them.
void OfferToOpen(const fs::path& folder, std::size_t filesSaved, Interaction& ui, Outcome& outcome)
{
    const std::string where = NativePathToCp932Lossy(folder);
    if (!ui.AskYesNo(boost::str(boost::format(Text(SystemText::SavedAskOpenFolder)) % filesSaved % where))) {
        return;
    }
    if (!ui.OpenWithAssociatedProgram(folder)) {
        FailureSummary left(Text(SystemText::OpenFailedLog));
        left.Add(folder, Text(SystemText::NoProgramToOpenFolder));
        left.ReportTo(outcome, Text(SystemText::OpenFailuresHeader));
    }
}

} // namespace

Outcome SaveItemsToPc(AppState& state, Interaction& ui, const std::vector<int>& numbers)
{
    Outcome outcome;
    if (!state.folderDef) {
        return outcome;
    }
    const std::optional<fs::path> target = ui.ChooseFolder(Text(SystemText::ChooseFolderTitle), fs::path());
    if (!target) {
        return outcome;
    }
    FailureSummary left(Text(SystemText::SaveFailedLog));
    const DataFileIndex cardFiles(*state.folderDef);
    SaveToPcNames names(*target);
    std::vector<CopyRequest> requests;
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
    std::size_t saved = 0;
    if (!requests.empty()) {
        std::vector<CopyOutcome> results;
        {
            const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::SaveProgressTitle));
            results = CopyFiles(requests, *progress);
        }
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (results[i].status == CopyStatus::Copied) {
                outcome.Done(itemNames[i]);
                ++saved;
            } else if (results[i].status == CopyStatus::Failed) {
                left.Add(itemNames[i], results[i].reason);
            } else {
                left.Skip(itemNames[i], Text(SystemText::CopyCancelled));
            }
        }
    }
    left.ReportTo(outcome, Text(SystemText::SaveFailuresHeader));
    if (saved > 0) {
        OfferToOpen(*target, saved, ui, outcome);
    }
    return outcome;
}
