/*
 * Collects the rows of the item list into plain records, then writes them as tab-separated lines
 * or as JSON. The view has to show a folder first. Data files are looked up by item number, and a
 * row without one is still listed.
 */
#include "cli/listing.h"

#include "card/data_file_index.h"
#include "cli/card_view.h"
#include "cli/terminal_text.h"
#include "ops/item_list_control.h"

#include <nlohmann/json.hpp>

std::vector<ListedItem> ListShownItems(CardView& view)
{
    std::vector<ListedItem> items;
    const AppState& state = view.State();
    // Without a folder definition the result is an empty list, not an error.
    if (!state.folderDef) {
        return items;
    }
    const DataFileIndex dataFiles(*state.folderDef);
    ItemListControl& list = view.Window().list;
    for (int row = 0; row < list.RowCount(); ++row) {
        ListedItem item;
        item.number = list.GetItemNumber(row, ItemListControl::kNumberColumn);
        item.name = list.CellText(row, ItemListControl::kNameColumn);
        item.date = list.CellText(row, ItemListControl::kDateColumn);
        if (dataFiles.HasFileFor(item.number)) {
            const std::filesystem::path file = dataFiles.Find(item.number);
            std::error_code error;
            // The error_code overload keeps an unreadable file from ending the listing: its path
            // is kept and only the size stays unset.
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            item.dataFile = file;
            if (!error) {
                item.size = size;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

void WriteItemLines(const std::vector<ListedItem>& items, std::ostream& out)
{
    for (const ListedItem& item : items) {
        // The optional is tested, not its value, so an empty file shows 0 while an unknown size
        // shows a dash.
        out << item.number << '\t' << Cp932ToTerminal(item.name) << '\t' << Cp932ToTerminal(item.date) << '\t'
            << (item.dataFile ? PathToTerminal(item.dataFile->filename()) : "-") << '\t'
            << (item.size ? std::to_string(*item.size) : "-") << '\n';
    }
}

void WriteItemJson(const std::vector<ListedItem>& items, std::ostream& out)
{
    nlohmann::json array = nlohmann::json::array();
    for (const ListedItem& item : items) {
        // What the lines show as a dash is null here.
        array.push_back({
            {"number", item.number},
            {"name", Cp932ToTerminal(item.name)},
            {"date", Cp932ToTerminal(item.date)},
            {"dataFile", item.dataFile ? nlohmann::json(PathToTerminal(item.dataFile->filename())) : nullptr},
            {"size", item.size ? nlohmann::json(*item.size) : nullptr},
        });
    }
    out << array.dump(2) << '\n';
}
