/*
 * Works in two passes: the first turns checked rows into copy requests, the second copies them in
 * one run and reads the outcomes. requests, names and outcomes are matched by index, so an entry
 * added to one of the first two needs its partner in the other. Both passes report into the same
 * FailureSummary, which is shown last.
 */
#include "ops/save_to_pc.h"

#include "card/data_file_index.h"
#include "config/ascii_case.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/failure_summary.h"
#include "ops/item_list_control.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "ops/pc_file_name.h"
#include "platform/platform.h"

#include <set>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The item's PC file name: its safe display name, " (n)" when an earlier item
// of this save took it, and the card file's extension.
fs::path PcName(const std::string& displayName, const fs::path& cardFile, std::set<std::string>& taken)
{
    const std::string cardName = NativePathToCp932Lossy(cardFile.filename());
    const std::size_t dot = cardName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : cardName.substr(dot);
    // Without a dot, dot is npos and substr keeps the whole name.
    const std::string cardTitle = cardName.substr(0, dot);
    const std::string title = SafePcFileName(displayName, cardTitle, PcUsesWindowsNames());
    std::string name = title + extension;
    // insert both tests and reserves the name. Lower case makes "A.jpg" and "a.jpg" collide, as
    // they would on a file system that ignores case, so the second is saved as "a (2).jpg". The
    // extension is part of the key: "a.jpg" and "a.txt" both keep their title.
    for (int copy = 2; !taken.insert(ToLowerAscii(name)).second; ++copy) {
        name = title + " (" + std::to_string(copy) + ")" + extension;
    }
    // A name that cannot be converted to a native path gives way to the card file's own name.
    return Cp932ToNativePath(name).value_or(cardFile.filename());
}

} // namespace

void SaveToPcThread(AppState& state)
{
    MainWindowControls& window = *state.mainDlg;
    if (!state.folderDef) {
        return;
    }
    const std::optional<fs::path> target = window.BrowseForFolder(Text(SystemText::ChooseFolderTitle), fs::path());
    if (!target) {
        return;
    }
    FailureSummary left(Text(SystemText::SaveFailedLog));
    const DataFileIndex cardFiles(*state.folderDef);
    std::set<std::string> taken;
    std::vector<CopyRequest> requests;
    std::vector<std::string> names;
    ItemListControl& list = window.ItemList();
    const std::vector<RowTexts> rows = list.AllRowTexts();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (!list.IsChecked(row)) {
            continue;
        }
        const RowTexts& texts = rows[static_cast<std::size_t>(row)];
        const std::string& name = texts.at(ItemListControl::kNameColumn);
        const fs::path source = cardFiles.Find(ParseItemNumber(texts.at(ItemListControl::kNumberColumn)));
        std::error_code ignored;
        // Tested before PcName is called, so an item without a file does not use up a name; the
        // remaining rows are still saved.
        if (source.empty() || !fs::is_regular_file(source, ignored)) {
            left.Add(name, SystemErrorReason(platform::NotFoundErrorCode()));
            continue;
        }
        requests.push_back({source, *target / PcName(name, source, taken)});
        names.push_back(name);
    }
    if (!requests.empty()) {
        // Declared outside the block because the progress object is destroyed at its end, before
        // any failure message appears.
        std::vector<CopyOutcome> outcomes;
        {
            const std::unique_ptr<CopyProgress> progress = window.OpenCopyProgress(Text(SystemText::SaveProgressTitle));
            outcomes = CopyFiles(requests, *progress);
        }
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (outcomes[i].status == CopyStatus::Failed) {
                left.Add(names[i], outcomes[i].reason);
            } else if (outcomes[i].status == CopyStatus::Cancelled) {
                left.Add(names[i], Text(SystemText::CopyCancelled), false);
            }
        }
    }
    left.ShowIfAny(window, Text(SystemText::SaveFailuresHeader));
}
