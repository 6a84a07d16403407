#include "ops/save_to_pc.h"

#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/interaction.h"
#include "ops/pc_folder_copy.h"

#include <boost/format.hpp>

namespace {

namespace fs = std::filesystem;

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
    // A user folder is no file of the card; its items are saved from inside it.
    if (ShowsUserFolderList(state) && !numbers.empty()) {
        outcome.Refuse(Text(SystemText::UserFoldersNotSaved));
        return outcome;
    }
    const std::optional<fs::path> target = ui.ChooseFolder(Text(SystemText::ChooseFolderTitle), fs::path());
    if (!target) {
        return outcome;
    }
    const std::size_t saved = CopyItemsIntoPcFolder(state, ui, numbers, *target, outcome).size();
    if (saved > 0) {
        OfferToOpen(*target, saved, ui, outcome);
    }
    return outcome;
}
