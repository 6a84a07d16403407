/*
 * Checks that items change places by exchanging the dates of their data files, since the list is
 * sorted by the date it reads from each file. Open prepares the card, one item per date, and must
 * come first in each fixture test; the test then selects a row and calls a move, or calls the
 * shuffle without one. Afterwards the list cells, the file times, the change flag and the log are
 * compared. Some tests read the folder again with ChangeFolder to show that list and card agree.
 * The parsing of list dates is tested apart, without a card.
 */
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_window.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/display_order.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/list_row.h"
#include "platform/platform.h"
#include "system_error_codes.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;

// Turns a local calendar time into a time_t. The tm structure counts years from 1900 and months
// from 0, so November 2005 is stored as 105 and 10.
std::time_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies. The 0 left by the
    // initialiser would claim standard time and could shift summer dates by an hour.
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}

// Folder B of a fixture card with the items A, B, C … (numbers 0, 1, 2 …),
// each with a data file of the given date, shown in the list by date.
struct DisplayOrderTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeMainWindow window;
    AppState state;

    // Item i is named by the letter i places after A and gets dates[i], so three dates give A, B
    // and C. The files and their dates must be in place before the folder is opened, as the list
    // takes its dates from them.
    void Open(const std::vector<std::time_t>& dates)
    {
        ShowFixtureCard(state, window, card);
        FixtureCard::Slots slots;
        for (int i = 0; i < static_cast<int>(dates.size()); ++i) {
            slots.emplace_back(i, std::string(1, static_cast<char>('A' + i)));
            SetTimes(card.WriteDataFile(folder(), i), dates[static_cast<std::size_t>(i)]);
        }
        card.WriteMgr(folder(), 0, slots);
        BuildFolderTree(state);
        OpenFolder(state, window, "B");
        // Here -1 sorts the earliest date first, as the expected orders in the tests show.
        window.list.SortByColumnAs(ItemListControl::kDateColumn, -1);
    }

    CFolderDef folder() const { return card.Folder("B"); }
    fs::path dataFile(int number) const { return folder().GetDataFilePath("jpg", number); }
    // Goes through ListTime, so the tests compare the same one of the file's times that the list
    // shows.
    std::time_t fileTime(int number) const { return ListTime(platform::GetFileTimes(dataFile(number)).value()); }

    static void SetTimes(const fs::path& file, std::time_t time)
    {
        platform::FileTimesSetter setter(file);
        // A failed ASSERT_TRUE marks the test as failed but leaves just this helper, which must
        // return void for the macro to compile.
        ASSERT_TRUE(setter.Set(time)) << file;
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }
};

} // namespace

TEST(ParseListDate, SixNumbersWithAnySeparatorTheYearAfter2000)
{
    // Blanks, doubled separators and single digits are accepted, and the year is added to 2000, so
    // 99 means 2099. Fewer than six numbers, or letters in place of one, give no date at all.
    const struct {
        const char* text;
        std::optional<std::time_t> time;
    } cases[] = {
        {"05/11/22 13:45:10", Local(2005, 11, 22, 13, 45, 10)},
        {"99/12/31 23:59:59", Local(2099, 12, 31, 23, 59, 59)},
        {" 5-1-2  3.4.5", Local(2005, 1, 2, 3, 4, 5)},
        {"", std::nullopt},
        {"05/11/22", std::nullopt},
        {"ab/11/22 13:45:10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseListDate(c.text), c.time) << c.text;
    }
}

TEST_F(DisplayOrderTest, MovingUpExchangesTheDatesOfTheTwoItemsAndTheCardAgrees)
{
    // Even seconds, which FAT keeps as they are.
    Open({Local(2005, 11, 22, 10, 0, 0), Local(2005, 11, 22, 10, 0, 6), Local(2005, 11, 22, 10, 0, 10)});
    // Ticking all the rows makes it visible which ones a move rewrites: the two exchanged rows
    // come back without their check marks, while row 0 keeps its own.
    window.list.SetAllChecked(true);
    window.list.SelectRow(2);

    MoveUpThread(state);

    // C takes 10:00:06 from B, and B takes 10:00:10 from C. The date column therefore reads as
    // before while the names beside it change places.
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Column(ItemListControl::kDateColumn),
              (std::vector<std::string>{"05/11/22 10:00:00", "05/11/22 10:00:06", "05/11/22 10:00:10"}));
    // The selection follows the moved item from row 2 to row 1, so a repeated move carries the
    // same item further.
    EXPECT_EQ(window.list.SelectedRow(), 1);
    EXPECT_EQ((std::vector<bool>{window.list.IsChecked(0), window.list.IsChecked(1), window.list.IsChecked(2)}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(fileTime(0), Local(2005, 11, 22, 10, 0, 0));
    EXPECT_EQ(fileTime(2), Local(2005, 11, 22, 10, 0, 6));
    EXPECT_EQ(fileTime(1), Local(2005, 11, 22, 10, 0, 10));
    EXPECT_TRUE(state.listChanged);
    EXPECT_TRUE(log.Texts().empty());

    // Read again from the card, the list shows the same dates for the same items.
    const std::vector<std::string> dates = Column(ItemListControl::kDateColumn);
    ChangeFolder(state);
    // The list has been filled afresh, so the sort has to be applied again before the rows can be
    // compared.
    window.list.SortByColumnAs(ItemListControl::kDateColumn, -1);
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Column(ItemListControl::kDateColumn), dates);

    window.list.SelectRow(1);
    MoveDownThread(state);
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(window.list.SelectedRow(), 2);
}

TEST_F(DisplayOrderTest, AtTheEndsOrWithoutASelectionNothingMoves)
{
    Open({Local(2005, 1, 1, 0, 0, 0), Local(2005, 1, 1, 0, 0, 2)});
    // A selection of -1 stands for none. The other two cases push the first row up and the last
    // row down, which must neither wrap round nor touch a file.
    const struct {
        int selected;
        void (*move)(AppState&);
    } cases[] = {{-1, MoveUpThread}, {-1, MoveDownThread}, {0, MoveUpThread}, {1, MoveDownThread}};
    for (const auto& c : cases) {
        if (c.selected < 0) {
            window.list.ClearSelection();
        } else {
            window.list.SelectRow(c.selected);
        }

        c.move(state);

        EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(window.list.SelectedRow(), c.selected);
        EXPECT_EQ(fileTime(0), Local(2005, 1, 1, 0, 0, 0));
        EXPECT_FALSE(state.listChanged);
    }
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DisplayOrderTest, ItemsOfEqualDatesStillChangePlaces)
{
    const std::time_t same = Local(2006, 3, 4, 5, 6, 8);
    Open({same, same});
    window.list.SelectRow(1);

    MoveUpThread(state);

    // Exchanging two equal dates would leave the sort nothing to tell the items apart by.
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"B", "A"}));
    // The moved item B ends up with a time earlier than A's, while A keeps 05:06:08 as the next
    // check shows. How much earlier is left open, so the expected text comes from the file itself.
    EXPECT_LT(fileTime(1), fileTime(0));
    EXPECT_EQ(Column(ItemListControl::kDateColumn),
              (std::vector<std::string>{FormatListDate(fileTime(1)), FormatListDate(same)}));
}

TEST_F(DisplayOrderTest, AFailedMoveLeavesTheListAndBothFilesAsTheyWere)
{
    Open({Local(2005, 1, 1, 0, 0, 0), Local(2005, 1, 1, 0, 0, 2)});
    const std::vector<std::string> dates = Column(ItemListControl::kDateColumn);
    const fs::path gone = dataFile(0);
    // A's file is missing, so one half of the exchange cannot be done. The other half must not
    // stand alone, or B would carry A's date on the card while the list still showed the old
    // order.
    fs::remove(gone);
    window.list.SelectRow(1);

    MoveUpThread(state);

    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Column(ItemListControl::kDateColumn), dates);
    EXPECT_EQ(window.list.SelectedRow(), 1);
    EXPECT_EQ(fileTime(1), Local(2005, 1, 1, 0, 0, 2));
    EXPECT_FALSE(state.listChanged);
    // A failure gives two lines, the first naming the file and the second giving the system's
    // reason.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DataFileOpenFailed)
                                                         + NativePathToCp932Lossy(gone),
                                                     CleanLogText(SystemErrorReason(platform::NotFoundErrorCode()))}));
}

TEST_F(DisplayOrderTest, ARowWithoutADateLeavesItsFileAlone)
{
    Open({Local(2005, 1, 1, 0, 0, 0), Local(2005, 1, 1, 0, 0, 2)});
    // Row 0 keeps its name and file but has no date to hand over, so the exchange works in one
    // direction.
    window.list.SetCellText(0, ItemListControl::kDateColumn, "");
    window.list.SelectRow(1);

    MoveUpThread(state);

    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(fileTime(1), Local(2005, 1, 1, 0, 0, 2)) << "B had no date to take";
    // A's file moves from second 0 to second 2, taking B's date, although B took nothing in
    // return.
    EXPECT_EQ(fileTime(0), Local(2005, 1, 1, 0, 0, 2));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DisplayOrderTest, AShuffleCommitsFirstThenDatesEveryItemAndSortsByDate)
{
    Open({0, 0, 0, 0, 0});
    // The new name and the flag together stand for an edit not yet written to the card. The
    // shuffle has to commit it, so the MGR file must hold the name afterwards.
    window.list.SetCellText(0, ItemListControl::kNameColumn, "renamed");
    state.listChanged = true;

    ShuffleThread(state);

    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folder().GetMgrFilePath(0))).front(),
              (std::pair<int, std::string>{0, "renamed"}));
    const std::vector<std::string> dates = Column(ItemListControl::kDateColumn);
    // Sorting the texts equals sorting the dates here, because the fields are zero-padded, run
    // from year to second, and the years lie between 2000 and 2009.
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    for (int number = 0; number < 5; ++number) {
        const std::optional<std::tm> date = platform::LocalTime(fileTime(number));
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(date);
        EXPECT_GE(date->tm_year + 1900, 2000);
        EXPECT_LE(date->tm_year + 1900, 2009);
        // Day 28 exists in each month, so a day within this limit cannot spill over into the next
        // month.
        EXPECT_LE(date->tm_mday, 28);
    }
    // The new order is not known in advance, so the test remembers what the list shows and expects
    // the same from a fresh reading of the card.
    const std::vector<std::string> names = Column(ItemListControl::kNameColumn);
    ChangeFolder(state);
    window.list.SortByColumnAs(ItemListControl::kDateColumn, -1);
    EXPECT_EQ(Column(ItemListControl::kDateColumn), dates);
    EXPECT_EQ(Column(ItemListControl::kNameColumn), names);
}

TEST_F(DisplayOrderTest, AShuffleGoesOnPastAFileThatMayNotBeWritten)
{
    // A privileged user could write to the read-only file anyway, and the failure under test would
    // not occur.
    RUN_UNPRIVILEGED_OR_SKIP();
    // The year 2020 lies outside the range 2000 to 2009 that a shuffle draws from, so a new date
    // cannot equal the old one by chance.
    const std::time_t old = Local(2020, 6, 1, 12, 0, 0);
    Open({old, old, old});
    // The middle file is the blocked one, so there is an item on either side of it that must still
    // get a new date.
    MakeReadOnly(dataFile(1));

    ShuffleThread(state);

    EXPECT_EQ(fileTime(1), old);
    EXPECT_NE(fileTime(0), old);
    EXPECT_NE(fileTime(2), old);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::DataFileOpenFailed)
                                                         + NativePathToCp932Lossy(dataFile(1)),
                                                     CleanLogText(SystemErrorReason(kAccessDeniedError))}));
}
