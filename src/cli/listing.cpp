/*
 * Lists a folder's items as tab-separated lines or as a JSON array. Both forms take the size from
 * the disk at the time of writing, while number, name and date come from the item already read. A
 * missing value becomes "-" in the lines and null in the JSON.
 */
#include "cli/listing.h"

#include "cli/json_output.h"
#include "cli/terminal_text.h"
#include "core/cp932.h"
#include "ops/item_texts.h"
#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

std::optional<std::uintmax_t> DataFileSize(const FolderItem& item)
{
    // A link's target is no card file; its size is not the item's.
    const std::filesystem::path dataFile = item.dataFile.Path();
    if (dataFile.empty() || platform::EntryKindOf(dataFile) != platform::EntryKind::File) {
        return std::nullopt;
    }
    // A file that vanishes or cannot be read after the check above gives no size instead of an
    // exception that would end the listing.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(dataFile, error);
    return error ? std::nullopt : std::optional<std::uintmax_t>(size);
}

// An item without a data file has no date; the list's text for it is only the time 0.
nlohmann::json DateJson(const FolderItem& item)
{
    // An empty text stands for no date, whether the item has no file or the time could not be put
    // into words.
    const std::string date = item.dataFile.Empty() ? std::string() : FormatIsoLocalTime(ListTime(item.times));
    return date.empty() ? nlohmann::json(nullptr) : nlohmann::json(date);
}

} // namespace

void WriteItemLines(const std::vector<FolderItem>& items, std::ostream& out)
{
    for (const FolderItem& item : items) {
        const std::optional<std::uintmax_t> size = DataFileSize(item);
        // Name and size are judged apart: an item whose file is missing from the card still shows
        // the file name, with "-" as its size.
        out << item.number << '\t' << Cp932ToTerminal(item.name) << '\t'
            << Cp932ToTerminal(ItemCellText(item, ItemColumn::Date)) << '\t'
            << (item.dataFile.Empty() ? "-" : PathToTerminal(item.dataFile.FileName())) << '\t'
            << (size ? std::to_string(*size) : "-") << '\n';
    }
}

void WriteItemJson(const std::vector<FolderItem>& items, std::ostream& out)
{
    // Made an array at once, so a folder without items gives [] and not null.
    nlohmann::json array = nlohmann::json::array();
    for (const FolderItem& item : items) {
        const std::optional<std::uintmax_t> size = DataFileSize(item);
        array.push_back({
            {"number", item.number},
            {"name", Cp932ToUtf8Lossy(item.name)},
            {"date", DateJson(item)},
            {"dataFile", item.dataFile.Empty() ? nullptr : nlohmann::json(PathToUtf8(item.dataFile.FileName()))},
            {"size", size ? nlohmann::json(*size) : nullptr},
        });
    }
    WriteJson(array, out);
}
