#include "ops/transfer_plan.h"

#include "card/data_file_index.h"
#include "card/mgr_image.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/entry_refusal.h"
#include "core/system_texts.h"
#include "ops/collect_files.h"
#include "ops/failure_summary.h"
#include "ops/free_item_numbers.h"
#include "platform/platform.h"

#include <system_error>

namespace {

bool NamesSomething(const std::filesystem::path& path)
{
    // The link itself is examined, so a dangling symbolic link still counts as a taken name.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

std::vector<PlannedCopy> SizedSources(const std::vector<std::filesystem::path>& accepted, FailureSummary& left)
{
    std::vector<PlannedCopy> copies;
    copies.reserve(accepted.size());
    for (const std::filesystem::path& source : accepted) {
        std::error_code error;
        // A FIFO, a device or a file gone since the drop has no size; it is named with what it is.
        const std::uintmax_t size = std::filesystem::file_size(source, error);
        if (error) {
            const std::string refusal = RefusalReason(platform::EntryKindOf(source, platform::Links::Follow));
            left.Add(source, refusal.empty() ? SystemErrorReason(error) : refusal);
            continue;
        }
        copies.push_back({source, source, FileTitleOf(source), 0, size, {}});
    }
    return copies;
}

void NumberCopies(std::vector<PlannedCopy>& copies, const CFolderDef& folder, const FolderItems& items,
                  FailureSummary& left)
{
    const DataFileIndex folderFiles(folder);
    FreeItemNumbers numbers(items, folderFiles);
    std::vector<PlannedCopy> numbered;
    numbered.reserve(copies.size());
    for (PlannedCopy& copy : copies) {
        copy.number = numbers.Take();
        // A pattern the folder's own lookup does not see (no four digits before a dot)
        // can still name a file that is there; that number is passed over.
        while (copy.number < kFolderItemLimit) {
            copy.destination = folder.GetDataFilePath(LowerExtensionOf(copy.source), copy.number);
            if (copy.destination.empty() || !NamesSomething(copy.destination)) {
                break;
            }
            copy.number = numbers.Take();
        }
        if (copy.number >= kFolderItemLimit) {
            left.Add(copy.source, Text(SystemText::FolderFull));
        } else if (copy.destination.empty()) {
            left.Add(copy.source, Text(SystemText::BadNamePattern) + folder.LogName());
        } else {
            numbered.push_back(std::move(copy));
        }
    }
    copies = std::move(numbered);
}
