/*
 * Exercises the sortable list control through its public calls: rows go in, a column is sorted,
 * and texts, check marks and selection are read back. The fixture gives each test a new list with
 * three columns, so nothing left by one test reaches the next. The list remembers a sort direction
 * for each column, so the order of sort calls inside a test matters: sorting the same column twice
 * gives the reverse of the first result.
 */
#include "ops/sort_list_ctrl.h"

#include "core/cp932.h"
#include "fixture_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr int kName = ItemListControl::kNameColumn;
constexpr int kNumber = ItemListControl::kNumberColumn;
constexpr int kDate = ItemListControl::kDateColumn;

// The list orders CP932 bytes while the literals here are UTF-8, so Japanese text is converted
// both for the rows and for the expected results.
std::string Sjis(const char* utf8)
{
    return Utf8ToCp932(utf8).value();
}

class SortListCtrlTest : public ::testing::Test {
protected:
    // The columns have to exist before any row goes in, because a row is refused unless it brings
    // exactly one text per column.
    void SetUp() override { list.SetColumns({Sjis("名前"), Sjis("管理番号"), Sjis("日付(表示順)")}); }

    // Rows whose name, number and date are the same text, so any column sorts them alike.
    void AddRows(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys) {
            // Index -1 appends. A failing ASSERT returns from this helper only, so the calling
            // test would record the failure and still go on.
            ASSERT_GE(list.InsertRow({key, key, key}, -1), 0);
        }
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(list, column); }

    CSortListCtrl list;
};

TEST_F(SortListCtrlTest, EachHeaderStartsAscendingAndAlternatesOnItsOwn)
{
    list.AppendRows({{"b", "10", "05/01/01 00:00:00"}, {"a", "9", "05/01/02 00:00:00"}, {"c", "100", "05/01/03 00:00:00"}});
    const std::vector<std::string> namesUp = {"a", "b", "c"};
    const std::vector<std::string> namesDown = {"c", "b", "a"};

    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(Column(kName), namesUp);
    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(Column(kName), namesDown);
    ASSERT_TRUE(list.SortByColumn(kNumber));
    // The number column has not been sorted yet, so it starts ascending. The digits are compared
    // as characters, which puts "100" before "9".
    EXPECT_EQ(Column(kNumber), (std::vector<std::string>{"10", "100", "9"}));
    // The name column has gone up and then down, so its third sort goes up again, even though
    // another column was sorted in between.
    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(Column(kName), namesUp);
}

TEST_F(SortListCtrlTest, OrdersByUnsignedBytes)
{
    const struct {
        const char* what;
        int column;
        std::vector<std::string> inserted;
        std::vector<std::string> ascending;
    } cases[] = {
        {"numbers as text", kNumber, {"2", "100", "1", "10"}, {"1", "10", "100", "2"}},
        {"dates", kDate, {"05/11/22 10:00:00", "05/11/22 09:59:59"}, {"05/11/22 09:59:59", "05/11/22 10:00:00"}},
        {"prefix first", kName, {"abc", "ab", "a"}, {"a", "ab", "abc"}},
        // 'Z' 0x5A, hiragana 0x82.., kanji 0x8A.., half-width katakana 0xB1..
        {"CP932 bytes",
         kName,
         {Sjis("ｱｲ"), Sjis("漢字"), "Zoo", Sjis("あい")},
         {"Zoo", Sjis("あい"), Sjis("漢字"), Sjis("ｱｲ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.DeleteAllRows();
        AddRows(c.inserted);
        // Sign -1 means ascending. Giving it outright makes each case start the same way, whatever
        // direction an earlier case left behind; two cases share the name column.
        ASSERT_TRUE(list.SortByColumnAs(c.column, -1));
        EXPECT_EQ(Column(c.column), c.ascending);
        ASSERT_TRUE(list.SortByColumn(c.column));
        // A plain sort after the ascending one turns the direction, so the expected rows are the
        // same list read backwards.
        EXPECT_EQ(Column(c.column), std::vector<std::string>(c.ascending.rbegin(), c.ascending.rend()));
    }
}

TEST_F(SortListCtrlTest, SortByColumnAsSetsTheSignAndTheNextClickReverses)
{
    AddRows({"2", "3", "1"});
    ASSERT_TRUE(list.SortByColumnAs(kDate, -1));
    EXPECT_EQ(Column(kDate), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_TRUE(list.SortByColumn(kDate));
    EXPECT_EQ(Column(kDate), (std::vector<std::string>{"3", "2", "1"}));
    // The column is already descending here. Sign +1 asks for descending, so the rows must stay as
    // they are; a call that merely flipped the direction would give 1, 2, 3.
    ASSERT_TRUE(list.SortByColumnAs(kDate, +1));
    EXPECT_EQ(Column(kDate), (std::vector<std::string>{"3", "2", "1"}));
    ASSERT_TRUE(list.SortByColumn(kDate));
    EXPECT_EQ(Column(kDate), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SortListCtrlTest, SortingAnEmptyListSucceedsAndStillFlipsTheDirection)
{
    // With no rows there is nothing to reorder, but this call still uses up the column's ascending
    // turn, which is why the sort after AddRows gives "b" before "a".
    EXPECT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(list.RowCount(), 0);
    AddRows({"a", "b"});
    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SortListCtrlTest, MissingColumnOrNoDirectionIsRefusedAndChangesNothing)
{
    AddRows({"b", "a", "c"});
    // The three columns have indexes 0 to 2, so 3 is the first one past the end. A direction of 0
    // is refused too, as it is neither ascending nor descending.
    EXPECT_FALSE(list.SortByColumn(3));
    EXPECT_FALSE(list.SortByColumn(-1));
    EXPECT_FALSE(list.SortByColumnAs(3, -1));
    EXPECT_FALSE(list.SortByColumnAs(kName, 0));
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"b", "a", "c"}));
    // The refused calls left the name column's direction alone: its first sort is still ascending.
    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SortListCtrlTest, CheckMarksAndSelectionMoveWithTheirRows)
{
    AddRows({"d", "b", "a", "c"});
    list.SetChecked(0, true); // d
    list.SetChecked(2, true); // a
    list.SelectRow(1);        // b
    ASSERT_TRUE(list.SortByColumn(kName));
    ASSERT_EQ(Column(kName), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ((std::vector<bool>{list.IsChecked(0), list.IsChecked(1), list.IsChecked(2), list.IsChecked(3)}),
              (std::vector<bool>{true, false, false, true}));
    // "b" is at row 1 both before and after this sort, so only the descending sort that follows,
    // giving d, c, b, a, shows the selection moving, from row 1 to row 2.
    EXPECT_EQ(list.SelectedRow(), 1);
    ASSERT_TRUE(list.SortByColumn(kName));
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_TRUE(list.IsChecked(0));
    EXPECT_TRUE(list.IsChecked(3));
}

TEST_F(SortListCtrlTest, InsertRowChecksTheTextCountAndPlacesTheRow)
{
    AddRows({"a", "b"});
    list.SetChecked(1, true);
    list.SelectRow(1);
    // Too few and too many texts both give -1 and add no row, whether the row was to be appended
    // or put at the front.
    EXPECT_EQ(list.InsertRow({"x", "1"}, -1), -1);
    EXPECT_EQ(list.InsertRow({"x", "1", "d", "extra"}, 0), -1);
    EXPECT_EQ(list.RowCount(), 2);

    const struct {
        int index;
        int expectedRow;
    } cases[] = {{-1, 2}, {0, 0}, {1, 1}, {99, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const int row = list.InsertRow({"new", "7", "d"}, c.index);
        EXPECT_EQ(row, c.expectedRow);
        EXPECT_EQ(list.GetRowTexts(row), (RowTexts{"new", "7", "d"}));
        EXPECT_FALSE(list.IsChecked(row));
    }
    ASSERT_EQ(Column(kName), (std::vector<std::string>{"new", "new", "a", "b", "new", "new"}));
    // "b" kept its check mark and its selection while rows went in before it.
    EXPECT_TRUE(list.IsChecked(3));
    // Two of the four new rows went in before "b", which moves it from row 1 to row 3; the two
    // appended ones do not shift it.
    EXPECT_EQ(list.SelectedRow(), 3);
}

TEST_F(SortListCtrlTest, AppendRowsSkipsRowsWithTheWrongTextCount)
{
    // The one-text row in the middle is left out without stopping the call, so the row after it
    // still arrives.
    list.AppendRows({{"a", "1", "d"}, {"short"}, {"b", "2", "d"}});
    EXPECT_EQ(list.AllRowTexts(), (std::vector<RowTexts>{{"a", "1", "d"}, {"b", "2", "d"}}));
}

TEST_F(SortListCtrlTest, PositionsThatDoNotExistReadEmptyAndChangeNothing)
{
    AddRows({"a"});
    list.SelectRow(0);
    EXPECT_TRUE(list.GetRowTexts(1).empty());
    EXPECT_TRUE(list.GetRowTexts(-1).empty());
    EXPECT_EQ(list.CellText(0, 3), "");
    EXPECT_EQ(list.CellText(1, 0), "");
    EXPECT_FALSE(list.IsChecked(1));

    list.SetCellText(0, 3, "x");
    list.SetCellText(1, 0, "x");
    list.SetChecked(-1, true);
    // Selecting a row that is not there keeps the old selection instead of clearing it, so row 0
    // is still selected below.
    list.SelectRow(5);
    list.DeleteRow(1);
    list.DeleteRow(-1);
    EXPECT_EQ(list.AllRowTexts(), (std::vector<RowTexts>{{"a", "a", "a"}}));
    EXPECT_FALSE(list.IsChecked(0));
    EXPECT_EQ(list.SelectedRow(), 0);

    list.SetCellText(0, kNumber, "42");
    EXPECT_EQ(list.CellText(0, kNumber), "42");
}

TEST_F(SortListCtrlTest, SelectionFollowsItsRowAndGoesWithIt)
{
    AddRows({"a", "b", "c", "d"});
    EXPECT_EQ(list.SelectedRow(), -1);
    list.SelectRow(2); // c
    list.SelectRow(1); // b: one selected row at a time
    // "b" is selected at row 1, and removing "a" before it moves it to row 0. Removing "d" after
    // it changes nothing, and removing "b" itself leaves no selection, although "c" then takes
    // over row 0.
    list.DeleteRow(0);
    EXPECT_EQ(list.SelectedRow(), 0);
    list.DeleteRow(2);
    EXPECT_EQ(list.SelectedRow(), 0);
    list.DeleteRow(0);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"c"}));

    list.SelectRow(0);
    list.ClearSelection();
    EXPECT_EQ(list.SelectedRow(), -1);
}

TEST_F(SortListCtrlTest, GetItemNumberReadsPlainDecimalsOnly)
{
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"0", 0},
        {"12a", -1},
        {"0042", 42},
        {"9999", 9999},
        {"2147483647", INT_MAX},
        {"2147483648", -1},
        {"", -1},
        {"-1", -1},
        {Sjis("１"), -1},
    };
    for (const auto& c : cases) {
        list.DeleteAllRows();
        ASSERT_EQ(list.InsertRow({"n", c.text, "d"}, -1), 0);
        EXPECT_EQ(list.GetItemNumber(0, kNumber), c.expected) << "text: " << c.text;
    }
    // The loop leaves a single row, so row 1 does not exist and gives the same -1 as a text that
    // is no number.
    EXPECT_EQ(list.GetItemNumber(1, kNumber), -1);
}

TEST_F(SortListCtrlTest, CheckAllAndUncheckAllTouchEveryRow)
{
    list.SetAllChecked(true);
    EXPECT_EQ(list.RowCount(), 0);

    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(list.InsertRow({"n", std::to_string(i), "d"}, -1), i);
    }
    // One row is checked beforehand, so a call that flipped the marks instead of setting them
    // would leave row 4 unchecked.
    list.SetChecked(4, true);
    list.SetAllChecked(true);
    for (int row = 0; row < 30; ++row) {
        EXPECT_TRUE(list.IsChecked(row)) << row;
    }
    list.SetAllChecked(false);
    for (int row = 0; row < 30; ++row) {
        EXPECT_FALSE(list.IsChecked(row)) << row;
    }
}

TEST_F(SortListCtrlTest, SetColumnsReplacesTitlesDropsRowsAndResetsDirections)
{
    AddRows({"a", "b"});
    ASSERT_TRUE(list.SortByColumn(kName));
    list.SetColumns({"one", "two"});
    EXPECT_EQ(list.Titles(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.InsertRow({"a", "b", "c"}, -1), -1);

    list.AppendRows({{"b", "x"}, {"a", "y"}});
    // The name column was column 0 and had used its ascending turn before SetColumns. An ascending
    // result here shows that the new columns start afresh.
    ASSERT_TRUE(list.SortByColumn(0));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b"}));
    // The date column's index is 2, which is past the end now that there are only two columns.
    EXPECT_FALSE(list.SortByColumn(kDate));
}

} // namespace
