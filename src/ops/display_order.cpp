#include "ops/display_order.h"

#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/item_list_control.h"
#include "ops/item_list_sync.h"
#include "ops/list_row.h"
#include "ops/main_window_controls.h"
#include "platform/platform.h"

#include <chrono>
#include <random>

namespace {

void LogOpenFailure(const std::filesystem::path& file)
{
    const int errorCode = platform::LastErrorCode();
    WriteLog(Text(SystemText::DataFileOpenFailed) + NativePathToCp932Lossy(file));
    LogSystemError(errorCode);
}

// Sets the opened file's times and reads back what the file system kept.
std::optional<std::time_t> SetAndReadBack(platform::FileTimesSetter& setter, const std::filesystem::path& file,
                                          std::time_t time)
{
    if (!setter.Set(time)) {
        LogSystemError(platform::LastErrorCode());
        return std::nullopt;
    }
    const std::optional<platform::FileTimes> kept = platform::GetFileTimes(file);
    return kept ? ListTime(*kept) : time;
}

// One random item date, drawn as the phone-order shuffle always drew it:
// second, minute, hour, day (1 to 28, valid in every month), month, year.
std::time_t RandomItemDate(std::mt19937& generator)
{
    std::uniform_int_distribution<int> draw(0, 32767);
    std::tm calendar{};
    calendar.tm_sec = draw(generator) % 60;
    calendar.tm_min = draw(generator) % 60;
    calendar.tm_hour = draw(generator) % 24;
    calendar.tm_mday = draw(generator) % 28 + 1;
    calendar.tm_mon = draw(generator) % 12;
    calendar.tm_year = draw(generator) % 10 + 2000 - 1900;
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}

// The item of a row and the time its date text names, when it names one.
struct RowItem {
    int number = -1;
    std::optional<std::time_t> date;
};

RowItem ItemOf(const RowTexts& row)
{
    return {ParseItemNumber(row.at(ItemListControl::kNumberColumn)),
            ParseListDate(row.at(ItemListControl::kDateColumn))};
}

// An item given its new position's date: the time its file had before and
// the time the card kept. Without a number or a date nothing is set, and
// that is no failure.
struct DateChange {
    int number = -1;
    std::optional<std::time_t> before;
    std::optional<std::time_t> kept;
    bool failed = false;
};

DateChange ApplyDate(const CFolderDef& folder, int number, std::optional<std::time_t> date)
{
    DateChange change;
    change.number = number;
    if (number >= 0 && date) {
        if (const auto times = platform::GetFileTimes(folder.GetDataFilePath("*", number))) {
            change.before = ListTime(*times);
        }
        change.kept = SetDataFileTime(folder, number, *date);
        change.failed = !change.kept;
    }
    return change;
}

// Sets a changed file back to the time it had.
void Undo(const CFolderDef& folder, const DateChange& change)
{
    if (change.kept && change.before) {
        SetDataFileTime(folder, change.number, *change.before);
    }
}

// Exchanges the items of two neighbouring rows; the rows keep their dates.
void ExchangeItems(AppState& state, int upper, int selectAfter)
{
    if (!state.folderDef) {
        return;
    }
    const CFolderDef& folder = *state.folderDef;
    ItemListControl& list = state.mainDlg->ItemList();
    const int lower = upper + 1;
    RowTexts upperRow = list.GetRowTexts(upper);
    RowTexts lowerRow = list.GetRowTexts(lower);
    const RowItem upperItem = ItemOf(upperRow);
    const RowItem lowerItem = ItemOf(lowerRow);

    // The lower row's item moves up and takes the upper position's date, and the other way round.
    DateChange movedUp = ApplyDate(folder, lowerItem.number, upperItem.date);
    const DateChange movedDown = ApplyDate(folder, upperItem.number, lowerItem.date);
    if (movedUp.failed || movedDown.failed) {
        // A half-done exchange would leave an order the list does not show: the done half is undone.
        Undo(folder, movedUp);
        Undo(folder, movedDown);
        return;
    }
    // Equal dates would leave the phone's order as it was: the upper item goes one step earlier.
    if (movedUp.kept && movedDown.kept && *movedUp.kept == *movedDown.kept) {
        for (std::time_t step = 1; step <= 2 && movedUp.kept && *movedUp.kept >= *movedDown.kept; ++step) {
            movedUp.kept = SetDataFileTime(folder, movedUp.number, *movedDown.kept - step);
        }
    }

    // The items change rows; each row keeps its position's date, as the card now holds it.
    constexpr int kDate = ItemListControl::kDateColumn;
    const std::string upperDate = upperRow.at(kDate);
    const std::string lowerDate = lowerRow.at(kDate);
    std::swap(upperRow, lowerRow);
    upperRow.at(kDate) = movedUp.kept ? FormatListDate(*movedUp.kept) : upperDate;
    lowerRow.at(kDate) = movedDown.kept ? FormatListDate(*movedDown.kept) : lowerDate;
    list.DeleteRow(lower);
    list.DeleteRow(upper);
    list.InsertRow(upperRow, upper);
    list.InsertRow(lowerRow, lower);
    list.SelectRow(selectAfter);
    state.listChanged = true;
}

} // namespace

std::optional<std::time_t> SetDataFileTime(const CFolderDef& folder, int itemNumber, std::time_t time)
{
    const std::filesystem::path file = folder.GetDataFilePath("*", itemNumber);
    platform::FileTimesSetter setter(file);
    if (!setter.IsOpen()) {
        LogOpenFailure(file);
        return std::nullopt;
    }
    return SetAndReadBack(setter, file, time);
}

void ShuffleThread(AppState& state)
{
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1)));
    CommitItemList(state);
    if (!state.folderDef) {
        return;
    }
    ItemListControl& list = state.mainDlg->ItemList();
    const DataFileIndex dataFiles(*state.folderDef);
    const std::vector<RowTexts> rows = list.AllRowTexts();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int number = ParseItemNumber(rows[static_cast<std::size_t>(row)].at(ItemListControl::kNumberColumn));
        if (number < 0) {
            continue;
        }
        const std::filesystem::path file = dataFiles.Find(number);
        platform::FileTimesSetter setter(file);
        if (!setter.IsOpen()) {
            LogOpenFailure(file);
            continue;
        }
        if (const std::optional<std::time_t> kept = SetAndReadBack(setter, file, RandomItemDate(generator))) {
            list.SetCellText(row, ItemListControl::kDateColumn, FormatListDate(*kept));
        }
    }
    list.SortByColumnAs(ItemListControl::kDateColumn, -1);
}

void MoveUpThread(AppState& state)
{
    const int selected = state.mainDlg->ItemList().SelectedRow();
    if (selected > 0) {
        ExchangeItems(state, selected - 1, selected - 1);
    }
}

void MoveDownThread(AppState& state)
{
    ItemListControl& list = state.mainDlg->ItemList();
    const int selected = list.SelectedRow();
    if (selected >= 0 && selected < list.RowCount() - 1) {
        ExchangeItems(state, selected, selected + 1);
    }
}
