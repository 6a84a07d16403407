#include "cli/trash_listing.h"

#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/cp932.h"
#include "ops/item_texts.h"

#include <string>

namespace {

const char* WhatWasDone(TrashKind kind)
{
    switch (kind) {
    case TrashKind::Delete:
        return "delete";
    case TrashKind::InitFolder:
        return "init";
    case TrashKind::UserFolderDelete:
        return "rmdir";
    case TrashKind::Rename:
        return "rename";
    }
    return "";
}

// The folder as the commands' FOLDER argument names it (CP932).
std::string FolderArgument(const TrashEntry& entry)
{
    if (entry.folder.userFolder) {
        return entry.folder.section + "/#" + std::to_string(*entry.folder.userFolder);
    }
    return entry.folder.section;
}

std::size_t Count(const TrashEntry& entry)
{
    return entry.items.size() + entry.otherFiles.size();
}

} // namespace

void WriteTrashLines(const std::vector<TrashEntry>& entries, std::ostream& out)
{
    for (const TrashEntry& entry : entries) {
        out << entry.id << '\t' << FormatIsoLocalTime(entry.time) << '\t' << Cp932ToTerminal(FolderArgument(entry))
            << '\t' << WhatWasDone(entry.kind) << '\t' << Count(entry) << '\n';
    }
}

void WriteTrashJson(const std::vector<TrashEntry>& entries, std::ostream& out)
{
    nlohmann::json array = nlohmann::json::array();
    for (const TrashEntry& entry : entries) {
        array.push_back({
            {"id", entry.id},
            {"date", FormatIsoLocalTime(entry.time)},
            {"folder", Cp932ToUtf8Lossy(FolderArgument(entry))},
            {"what", WhatWasDone(entry.kind)},
            {"count", Count(entry)},
        });
    }
    WriteJson(array, out);
}
