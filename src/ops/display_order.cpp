#include "ops/display_order.h"

#include "card/data_file_index.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/entry_refusal.h"
#include "core/system_texts.h"
#include "ops/app_state.h"
#include "ops/item_list_sync.h"
#include "ops/item_texts.h"
#include "platform/platform.h"

#include <chrono>
#include <functional>
#include <random>

namespace {

// The times a data file kept after they were set, or why they could not be set.
struct TimesSet {
    std::optional<platform::FileTimes> kept;
    std::string reason;
};

// Sets every time of the file to the time and reads back what the file system
// kept, which may be less exact (FAT keeps write times in steps of 2
// seconds). Logs the two lines of a file that cannot be opened for writing.
// The time is asked for only once the file is open: the shuffle draws no
// random date for a file it cannot change.
TimesSet SetFileTimes(const std::filesystem::path& file, const std::function<std::time_t()>& timeToSet)
{
    platform::FileTimesSetter setter(file);
    if (!setter.IsOpen()) {
        const int errorCode = platform::LastErrorCode();
        WriteLog(Text(SystemText::DataFileOpenFailed) + NativePathToCp932Lossy(file));
        LogSystemError(errorCode);
        return {std::nullopt, OpenFailureReason(file, platform::Links::Refuse, errorCode)};
    }
    const std::time_t time = timeToSet();
    if (!setter.Set(time)) {
        const int errorCode = platform::LastErrorCode();
        LogSystemError(errorCode);
        return {std::nullopt, SystemErrorReason(errorCode)};
    }
    const std::optional<platform::FileTimes> kept = platform::GetFileTimes(file);
    return {kept ? *kept : platform::FileTimes{time, time}, {}};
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

// An item given another date: the times its file had before, and what it kept.
struct DateChange {
    std::filesystem::path file;
    std::optional<platform::FileTimes> before;
    TimesSet result;
};

DateChange ApplyDate(const CFolderDef& folder, const FolderItem& item, std::time_t date)
{
    DateChange change;
    change.file = folder.GetDataFilePath("*", item.number);
    change.before = platform::GetFileTimes(change.file);
    change.result = SetFileTimes(change.file, [date] { return date; });
    return change;
}

// Sets a changed file back to the time it had.
void Undo(const DateChange& change)
{
    if (change.result.kept && change.before) {
        SetFileTimes(change.file, [&] { return ListTime(*change.before); });
    }
}

// Exchanges the items at the position and the one below it; the positions keep their dates.
void ExchangeItems(AppState& state, std::size_t upper, int moved, Outcome& outcome)
{
    const CFolderDef& folder = *state.folderDef;
    const FolderItem upperItem = state.items.All()[upper];
    const FolderItem lowerItem = state.items.All()[upper + 1];

    // The lower item moves up and takes the upper position's date, and the other way round.
    DateChange movedUp = ApplyDate(folder, lowerItem, ListTime(upperItem.times));
    const DateChange movedDown = ApplyDate(folder, upperItem, ListTime(lowerItem.times));
    if (!movedUp.result.kept || !movedDown.result.kept) {
        // A half-done exchange would leave an order the list does not show: the done half is undone.
        Undo(movedUp);
        Undo(movedDown);
        const std::string& reason = movedUp.result.kept ? movedDown.result.reason : movedUp.result.reason;
        outcome.items.push_back({state.items.Find(moved)->name, ItemStatus::Failed, reason});
        return;
    }
    // Equal dates would leave the phone's order as it was: the upper item goes one step earlier.
    const std::time_t lowerKept = ListTime(*movedDown.result.kept);
    const bool sameDate = ListTime(*movedUp.result.kept) == lowerKept;
    for (std::time_t step = 1; sameDate && step <= 2 && ListTime(*movedUp.result.kept) >= lowerKept; ++step) {
        const TimesSet earlier = SetFileTimes(movedUp.file, [&] { return lowerKept - step; });
        if (!earlier.kept) {
            break;
        }
        movedUp.result = earlier;
    }

    state.items.ExchangePositions(upper, upper + 1);
    state.items.Find(lowerItem.number)->times = *movedUp.result.kept;
    state.items.Find(upperItem.number)->times = *movedDown.result.kept;
    state.items.Select(moved);
    state.listChanged = true;
    outcome.Done(state.items.Find(moved)->name);
}

} // namespace

Outcome ShuffleItems(AppState& state)
{
    Outcome outcome;
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1)));
    CommitItemList(state);
    if (!state.folderDef) {
        return outcome;
    }
    const DataFileIndex dataFiles(*state.folderDef);
    for (std::size_t position = 0; position < state.items.Size(); ++position) {
        FolderItem& item = state.items.At(position);
        const TimesSet set = SetFileTimes(dataFiles.Find(item.number), [&] { return RandomItemDate(generator); });
        if (!set.kept) {
            outcome.items.push_back({item.name, ItemStatus::Failed, set.reason});
            continue;
        }
        item.times = *set.kept;
        outcome.Done(item.name);
    }
    state.items.SortByAs(ItemColumn::Date, -1);
    return outcome;
}

Outcome MoveItem(AppState& state, int number, MoveDirection direction)
{
    Outcome outcome;
    const std::optional<std::size_t> position = state.items.PositionOf(number);
    if (!state.folderDef || !position) {
        return outcome;
    }
    if (direction == MoveDirection::Up && *position > 0) {
        ExchangeItems(state, *position - 1, number, outcome);
    } else if (direction == MoveDirection::Down && *position + 1 < state.items.Size()) {
        ExchangeItems(state, *position, number, outcome);
    }
    return outcome;
}
