#include "ops/save_to_pc.h"

#include "card/data_file_index.h"
#include "config/ascii_case.h"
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

#include <set>

namespace {

namespace fs = std::filesystem;

// The item's PC file name: its safe display name, " (n)" when an earlier item
// of this save took it, and the card file's extension.
fs::path PcName(const std::string& displayName, const fs::path& cardFile, std::set<std::string>& taken)
{
    const std::string cardName = NativePathToCp932Lossy(cardFile.filename());
    const std::size_t dot = cardName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : cardName.substr(dot);
    const std::string cardTitle = cardName.substr(0, dot);
    const std::string title = SafePcFileName(displayName, cardTitle, PcUsesWindowsNames());
    std::string name = title + extension;
    for (int copy = 2; !taken.insert(ToLowerAscii(name)).second; ++copy) {
        name = title + " (" + std::to_string(copy) + ")" + extension;
    }
    return Cp932ToNativePath(name).value_or(cardFile.filename());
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
    std::set<std::string> taken;
    std::vector<CopyRequest> requests;
    std::vector<std::string> names;
    for (const int number : numbers) {
        const FolderItem* item = state.items.Find(number);
        if (item == nullptr) {
            continue;
        }
        const auto [source, kind] = cardFiles.EntryFor(number);
        if (!left.IsFileToActOn(item->name, kind)) {
            continue;
        }
        requests.push_back({source, *target / PcName(item->name, source, taken)});
        names.push_back(item->name);
    }
    if (!requests.empty()) {
        std::vector<CopyOutcome> results;
        {
            const std::unique_ptr<CopyProgress> progress = ui.OpenProgress(Text(SystemText::SaveProgressTitle));
            results = CopyFiles(requests, *progress);
        }
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (results[i].status == CopyStatus::Copied) {
                outcome.Done(names[i]);
            } else if (results[i].status == CopyStatus::Failed) {
                left.Add(names[i], results[i].reason);
            } else {
                left.Skip(names[i], Text(SystemText::CopyCancelled));
            }
        }
    }
    left.ReportTo(outcome, Text(SystemText::SaveFailuresHeader));
    return outcome;
}
