#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "local_date.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/display_order.h"
#include "ops/folder_tree.h"
#include "ops/item_texts.h"
#include "platform/platform.h"
#include "system_error_codes.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The times a date change sets: the write time, and the creation time where
// the system sets it (elsewhere it is the file's birth, which stays).
std::pair<std::time_t, std::time_t> SetTimesOf(const platform::FileTimes& times)
{
    return {platform::kCreationTimeSettable ? times.creation : 0, times.lastWrite};
}

// Folder B of a fixture card with the items A, B, C … (numbers 0, 1, 2 …),
// each with a data file of the given date, in ascending number.
struct DisplayOrderTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;

    void Open(const std::vector<std::time_t>& dates)
    {
        ShowFixtureCard(state, card);
        FixtureCard::Slots slots;
        for (int i = 0; i < static_cast<int>(dates.size()); ++i) {
            slots.emplace_back(i, std::string(1, static_cast<char>('A' + i)));
            SetTimes(card.WriteDataFile(folder(), i), dates[static_cast<std::size_t>(i)]);
        }
        card.WriteMgr(folder(), 0, slots);
        BuildFolderTree(state);
        OpenFolder(state, ui, "B");
    }

    // Open, shown by date as the phone orders them.
    void OpenByDate(const std::vector<std::time_t>& dates)
    {
        Open(dates);
        state.items.SortByAs(ItemColumn::Date, -1);
    }

    CFolderDef folder() const { return card.Folder("B"); }
    fs::path dataFile(int number) const { return folder().GetDataFilePath("jpg", number); }
    platform::FileTimes fileTimes(int number) const { return platform::GetFileTimes(dataFile(number)).value(); }
    std::time_t fileTime(int number) const { return ListTime(fileTimes(number)); }

    static void SetTimes(const fs::path& file, std::time_t time)
    {
        platform::FileTimesSetter setter(file);
        // A failed ASSERT_TRUE marks the test as failed but leaves just this helper, which must
        // return void for the macro to compile.
        ASSERT_TRUE(setter.Set(time)) << file;
    }

    std::vector<std::string> Column(ItemColumn column) const { return ColumnTexts(state.items, column); }
};

} // namespace

TEST_F(DisplayOrderTest, MovingUpExchangesTheDatesOfTheTwoItemsAndTheCardAgrees)
{
    // Even seconds, which FAT keeps as they are.
    OpenByDate({LocalDate(2005, 11, 22, 10, 0, 0), LocalDate(2005, 11, 22, 10, 0, 6), LocalDate(2005, 11, 22, 10, 0, 10)});
    state.items.SetAllChecked(true);
    state.items.Select(2);

    const Outcome outcome = MoveItem(state, 2, MoveDirection::Up);

    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Column(ItemColumn::Date),
              (std::vector<std::string>{"05/11/22 10:00:00", "05/11/22 10:00:06", "05/11/22 10:00:10"}));
    EXPECT_EQ(state.items.Selected(), 2);
    EXPECT_EQ(state.items.CheckedNumbers(), (std::vector<int>{0}));
    EXPECT_EQ(fileTime(0), LocalDate(2005, 11, 22, 10, 0, 0));
    EXPECT_EQ(fileTime(2), LocalDate(2005, 11, 22, 10, 0, 6));
    EXPECT_EQ(fileTime(1), LocalDate(2005, 11, 22, 10, 0, 10));
    EXPECT_TRUE(state.listChanged);
    EXPECT_FALSE(outcome.Failed());
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].subject, "C");
    EXPECT_TRUE(log.Texts().empty());

    // Read again from the card, the list shows the same dates for the same items.
    const std::vector<std::string> dates = Column(ItemColumn::Date);
    OpenFolder(state, ui, "B");
    state.items.SortByAs(ItemColumn::Date, -1);
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Column(ItemColumn::Date), dates);

    state.items.Select(2);
    MoveItem(state, 2, MoveDirection::Down);
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(state.items.Selected(), 2);
    EXPECT_EQ(state.items.PositionOf(2), 2u);
}

// The dates where a two-digit year once went wrong (a 1999 date came back as
// 2099) and FAT's first and last dates, all with even seconds.
TEST_F(DisplayOrderTest, DatesFrom1980To2107AreExchangedExactly)
{
    Open({LocalDate(1980, 1, 1, 0, 0, 0), LocalDate(1999, 12, 31, 23, 59, 58), LocalDate(2107, 12, 31, 23, 59, 58)});
    const struct {
        int moved;
        MoveDirection direction;
        int neighbour;
        std::vector<int> after;
    } cases[] = {
        {2, MoveDirection::Up, 1, {0, 2, 1}},
        {0, MoveDirection::Down, 2, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        // What the file system kept, to the second on ext4, in steps of 2 seconds on FAT.
        const platform::FileTimes movedBefore = fileTimes(c.moved);
        const platform::FileTimes neighbourBefore = fileTimes(c.neighbour);
        ASSERT_NE(ListTime(movedBefore), ListTime(neighbourBefore));

        const Outcome outcome = MoveItem(state, c.moved, c.direction);

        EXPECT_FALSE(outcome.Failed());
        EXPECT_EQ(state.items.Numbers(), c.after);
        EXPECT_EQ(SetTimesOf(fileTimes(c.moved)), SetTimesOf(neighbourBefore));
        EXPECT_EQ(SetTimesOf(fileTimes(c.neighbour)), SetTimesOf(movedBefore));
        EXPECT_EQ(state.items.Find(c.moved)->times, fileTimes(c.moved));
        EXPECT_EQ(state.items.Find(c.neighbour)->times, fileTimes(c.neighbour));
    }
    // A 1999, B 2107 and C 1980 now, each with the year it was given.
    const std::vector<int> years = {1999, 2107, 1980};
    for (int number = 0; number < 3; ++number) {
        const std::optional<std::tm> date = platform::LocalTime(fileTime(number));
        ASSERT_TRUE(date);
        EXPECT_EQ(date->tm_year + 1900, years[static_cast<std::size_t>(number)]) << number;
    }
    EXPECT_EQ(ItemCellText(*state.items.Find(0), ItemColumn::Date), "99/12/31 23:59:58");
    EXPECT_EQ(ItemCellText(*state.items.Find(1), ItemColumn::Date), "07/12/31 23:59:58");
    EXPECT_EQ(ItemCellText(*state.items.Find(2), ItemColumn::Date), "80/01/01 00:00:00");
    EXPECT_TRUE(log.Texts().empty());
}

// The move works on the places the list shows, whatever it is sorted by.
TEST_F(DisplayOrderTest, InAListShownNewestFirstThePlacesStillKeepTheirDates)
{
    const std::time_t early = LocalDate(2005, 11, 22, 10, 0, 0);
    const std::time_t middle = LocalDate(2005, 11, 22, 10, 0, 6);
    const std::time_t late = LocalDate(2005, 11, 22, 10, 0, 10);
    Open({early, middle, late});
    state.items.SortByAs(ItemColumn::Date, +1);
    ASSERT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"C", "B", "A"}));

    const Outcome outcome = MoveItem(state, 1, MoveDirection::Up);

    EXPECT_FALSE(outcome.Failed());
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(fileTime(1), late);
    EXPECT_EQ(fileTime(2), middle);
    EXPECT_EQ(fileTime(0), early);
    EXPECT_EQ(ListTime(state.items.Find(1)->times), late);
    EXPECT_EQ(ListTime(state.items.Find(2)->times), middle);
}

TEST_F(DisplayOrderTest, AtTheEndsOrForAnItemTheFolderLacksNothingMoves)
{
    OpenByDate({LocalDate(2005, 1, 1, 0, 0, 0), LocalDate(2005, 1, 1, 0, 0, 2)});
    const struct {
        int number;
        MoveDirection direction;
    } cases[] = {{7, MoveDirection::Up}, {7, MoveDirection::Down}, {0, MoveDirection::Up}, {1, MoveDirection::Down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        state.items.Select(c.number);
        const std::optional<int> selected = state.items.Selected();

        const Outcome outcome = MoveItem(state, c.number, c.direction);

        EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(state.items.Selected(), selected);
        EXPECT_EQ(fileTime(0), LocalDate(2005, 1, 1, 0, 0, 0));
        EXPECT_EQ(fileTime(1), LocalDate(2005, 1, 1, 0, 0, 2));
        EXPECT_TRUE(outcome.items.empty());
        EXPECT_FALSE(state.listChanged);
    }
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DisplayOrderTest, ItemsOfEqualDatesStillChangePlaces)
{
    const std::time_t same = LocalDate(2006, 3, 4, 5, 6, 8);
    OpenByDate({same, same});

    MoveItem(state, 1, MoveDirection::Up);

    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"B", "A"}));
    EXPECT_LT(fileTime(1), fileTime(0));
    EXPECT_EQ(Column(ItemColumn::Date), (std::vector<std::string>{FormatListDate(fileTime(1)), FormatListDate(same)}));
    EXPECT_EQ(state.items.Find(1)->times, fileTimes(1));
}

TEST_F(DisplayOrderTest, AFailedMoveLeavesTheListAndBothFilesAsTheyWereAndNamesTheItem)
{
    OpenByDate({LocalDate(2005, 1, 1, 0, 0, 0), LocalDate(2005, 1, 1, 0, 0, 2)});
    const std::vector<std::string> dates = Column(ItemColumn::Date);
    const fs::path gone = dataFile(0);
    fs::remove(gone);
    state.items.Select(1);

    const Outcome outcome = MoveItem(state, 1, MoveDirection::Up);

    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Column(ItemColumn::Date), dates);
    EXPECT_EQ(state.items.Selected(), 1);
    EXPECT_EQ(fileTime(1), LocalDate(2005, 1, 1, 0, 0, 2));
    EXPECT_FALSE(state.listChanged);
    const std::string reason = SystemErrorReason(platform::NotFoundErrorCode());
    EXPECT_TRUE(outcome.Failed());
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].subject, "B");
    EXPECT_EQ(outcome.items[0].reason, reason);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DataFileOpenFailed) + NativePathToCp932Lossy(gone),
                                                     CleanLogText(reason)}));
}

TEST_F(DisplayOrderTest, AShuffleCommitsFirstThenDatesEveryItemAndSortsByDate)
{
    Open({0, 0, 0, 0, 0});
    state.items.Find(0)->name = "renamed";
    state.listChanged = true;

    const Outcome outcome = ShuffleItems(state);

    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folder().GetMgrFilePath(0))).front(),
              (std::pair<int, std::string>{0, "renamed"}));
    EXPECT_EQ(outcome.items.size(), 5u);
    EXPECT_FALSE(outcome.Failed());
    const std::vector<std::string> dates = Column(ItemColumn::Date);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    for (int number = 0; number < 5; ++number) {
        EXPECT_EQ(state.items.Find(number)->times, fileTimes(number)) << number;
        const std::optional<std::tm> date = platform::LocalTime(fileTime(number));
        ASSERT_TRUE(date);
        EXPECT_GE(date->tm_year + 1900, 2000);
        EXPECT_LE(date->tm_year + 1900, 2009);
        EXPECT_LE(date->tm_mday, 28);
    }
    const std::vector<std::string> names = Column(ItemColumn::Name);
    OpenFolder(state, ui, "B");
    state.items.SortByAs(ItemColumn::Date, -1);
    EXPECT_EQ(Column(ItemColumn::Date), dates);
    EXPECT_EQ(Column(ItemColumn::Name), names);
}

TEST_F(DisplayOrderTest, AShuffleGoesOnPastAFileThatMayNotBeWritten)
{
    RUN_UNPRIVILEGED_OR_SKIP();
    const std::time_t old = LocalDate(2020, 6, 1, 12, 0, 0);
    Open({old, old, old});
    MakeReadOnly(dataFile(1));

    const Outcome outcome = ShuffleItems(state);

    EXPECT_EQ(fileTime(1), old);
    EXPECT_NE(fileTime(0), old);
    EXPECT_NE(fileTime(2), old);
    EXPECT_EQ(ListTime(state.items.Find(1)->times), old);
    const std::string reason = SystemErrorReason(kAccessDeniedError);
    EXPECT_TRUE(outcome.Failed());
    const auto failed = std::find_if(outcome.items.begin(), outcome.items.end(),
                                     [](const ItemResult& item) { return item.status == ItemStatus::Failed; });
    ASSERT_NE(failed, outcome.items.end());
    EXPECT_EQ(failed->subject, "B");
    EXPECT_EQ(failed->reason, reason);
    EXPECT_EQ(std::count_if(outcome.items.begin(), outcome.items.end(),
                            [](const ItemResult& item) { return item.status == ItemStatus::Done; }),
              2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DataFileOpenFailed)
                                                         + NativePathToCp932Lossy(dataFile(1)),
                                                     CleanLogText(reason)}));
}
