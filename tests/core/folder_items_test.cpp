/*
 * Exercises the item list of a folder without any disk access: sorting by column, check marks, the
 * selection, exchanging, removing and numbering. Items are addressed by number, while their place
 * in the list changes with every sort, so the tests mostly compare the sequence of numbers or
 * names after each step. The sort direction is remembered for each column and outlives a change of
 * the items, whereas the record of the last sort is dropped when the order may no longer hold.
 */
#include "ops/folder_items.h"

#include "core/cp932.h"
#include "fixture_state.h"
#include "local_date.h"
#include "ops/item_texts.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

std::string Sjis(const char* utf8)
{
    return Utf8ToCp932(utf8).value();
}

// Both times get the same date, so a date test does not depend on which of the two the list shows.
FolderItem Item(int number, const std::string& name, std::time_t date = 0)
{
    return {number, name, {date, date}, {}, false};
}

std::vector<std::string> Names(const FolderItems& items)
{
    return ColumnTexts(items, ItemColumn::Name);
}

// Items named after their numbers' letters: 0 "a", 1 "b" …
FolderItems Lettered(const std::vector<int>& numbers)
{
    // The order given becomes the order of the list. Numbers have to stay within 0 to 25 for the
    // names to be letters.
    std::vector<FolderItem> all;
    for (const int number : numbers) {
        all.push_back(Item(number, std::string(1, static_cast<char>('a' + number))));
    }
    FolderItems items;
    items.Assign(std::move(all));
    return items;
}

} // namespace

TEST(FolderItemsSort, EachColumnStartsAscendingAndAlternatesOnItsOwn)
{
    FolderItems items;
    items.Assign({Item(10, "b", LocalDate(2005, 1, 1, 0, 0, 0)), Item(9, "a", LocalDate(2005, 1, 2, 0, 0, 0)),
                  Item(100, "c", LocalDate(2005, 1, 3, 0, 0, 0))});
    const std::vector<std::string> namesUp = {"a", "b", "c"};
    const std::vector<std::string> namesDown = {"c", "b", "a"};

    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(Names(items), namesUp);
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(Names(items), namesDown);
    // The number column starts ascending although the name column was just left descending. Its
    // order is that of texts: "10", "100", "9".
    items.SortBy(ItemColumn::Number);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{10, 100, 9}));
    items.SortBy(ItemColumn::Date);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"b", "a", "c"}));
    // The name column goes on from where it was left.
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(Names(items), namesUp);
}

TEST(FolderItemsSort, OrdersByTheTextsTheListShowsAsUnsignedBytes)
{
    // No case has two equal texts in its column, so the descending order is the exact mirror of
    // the ascending one.
    const struct {
        const char* what;
        ItemColumn column;
        std::vector<FolderItem> inserted;
        std::vector<int> ascending;
    } cases[] = {
        {"numbers as decimal texts",
         ItemColumn::Number,
         {Item(2, "n"), Item(100, "n"), Item(1, "n"), Item(10, "n")},
         {1, 10, 100, 2}},
        {"dates",
         ItemColumn::Date,
         {Item(0, "n", LocalDate(2005, 11, 22, 10, 0, 0)), Item(1, "n", LocalDate(2005, 11, 22, 9, 59, 59))},
         {1, 0}},
        // "99/12/31 …" sorts after "05/…": the list's text has two digits of the year.
        {"dates by their two-digit years",
         ItemColumn::Date,
         {Item(0, "n", LocalDate(1999, 12, 31, 23, 59, 58)), Item(1, "n", LocalDate(2005, 1, 1, 0, 0, 0))},
         {1, 0}},
        {"prefix first", ItemColumn::Name, {Item(0, "abc"), Item(1, "ab"), Item(2, "a")}, {2, 1, 0}},
        // 'Z' 0x5A, hiragana 0x82.., kanji 0x8A.., half-width katakana 0xB1..
        {"CP932 bytes",
         ItemColumn::Name,
         {Item(0, Sjis("ｱｲ")), Item(1, Sjis("漢字")), Item(2, "Zoo"), Item(3, Sjis("あい"))},
         {2, 3, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FolderItems items;
        items.Assign(c.inserted);

        // -1 asks for ascending whatever the column did before; the plain sort after it must
        // therefore come out descending.
        items.SortByAs(c.column, -1);
        EXPECT_EQ(items.Numbers(), c.ascending);
        items.SortBy(c.column);
        EXPECT_EQ(items.Numbers(), std::vector<int>(c.ascending.rbegin(), c.ascending.rend()));
    }
}

// The second sort turns the groups round but not the items inside them: "b" gives 0, 2 and "a"
// gives 1, 3. Simply reversing the first result would give 2, 0, 3, 1.
TEST(FolderItemsSort, EqualItemsKeepTheirOrderBothWays)
{
    FolderItems items;
    items.Assign({Item(0, "b"), Item(1, "a"), Item(2, "b"), Item(3, "a")});

    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{1, 3, 0, 2}));
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{0, 2, 1, 3}));
}

TEST(FolderItemsSort, SortByAsSetsTheDirectionAndTheNextSortReverses)
{
    FolderItems items = Lettered({1, 2, 0});

    items.SortByAs(ItemColumn::Name, -1);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{0, 1, 2}));
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{2, 1, 0}));
    // The list is already descending here and +1 asks for descending again, so nothing moves. A
    // sort that merely toggled would turn it ascending.
    items.SortByAs(ItemColumn::Name, +1);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{2, 1, 0}));
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{0, 1, 2}));
}

// Direction 0 must leave the remembered direction alone as well as the order. If it counted as an
// ascending sort, the next sort would give 2, 1, 0.
TEST(FolderItemsSort, NoDirectionChangesNothing)
{
    FolderItems items = Lettered({1, 0, 2});

    items.SortByAs(ItemColumn::Name, 0);

    EXPECT_EQ(items.Numbers(), (std::vector<int>{1, 0, 2}));
    // The column's first sort is still ascending.
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{0, 1, 2}));
}

TEST(FolderItemsSort, SortingNoItemsStillFlipsTheDirectionAndNewItemsKeepIt)
{
    FolderItems items;
    // The empty list uses up the ascending turn, so the first sort of the items assigned
    // afterwards is descending: 1, 0.
    items.SortBy(ItemColumn::Name);
    EXPECT_TRUE(items.Empty());

    items.Assign(Lettered({0, 1}).All());
    items.SortBy(ItemColumn::Name);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{1, 0}));
}

// Checking and selecting take an item's number, PositionOf gives its place from 0. Item 1 stands
// at place 1 in a, b, c, d and at place 2 in d, c, b, a, still selected both times.
TEST(FolderItemsSort, CheckMarksAndTheSelectionMoveWithTheirItems)
{
    FolderItems items = Lettered({3, 1, 0, 2});
    items.SetChecked(3, true);
    items.SetChecked(0, true);
    items.Select(1);

    items.SortBy(ItemColumn::Name);

    ASSERT_EQ(Names(items), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(items.CheckedNumbers(), (std::vector<int>{0, 3}));
    EXPECT_EQ(items.Selected(), 1);
    EXPECT_EQ(items.PositionOf(1), 1u);

    items.SortBy(ItemColumn::Name);

    EXPECT_EQ(items.CheckedNumbers(), (std::vector<int>{3, 0}));
    EXPECT_EQ(items.Selected(), 1);
    EXPECT_EQ(items.PositionOf(1), 2u);
}

TEST(FolderItems, ChecksAreKeptPerItemAndReadTopToBottom)
{
    FolderItems items = Lettered({2, 0, 1});

    EXPECT_TRUE(items.SetChecked(1, true));
    EXPECT_TRUE(items.SetChecked(2, true));
    // No item has the number 7, and the return value reports that nothing was checked.
    EXPECT_FALSE(items.SetChecked(7, true));
    // Item 1 was checked first, but 2 stands higher in the list and so is read first.
    EXPECT_EQ(items.CheckedNumbers(), (std::vector<int>{2, 1}));

    items.SetAllChecked(true);
    EXPECT_EQ(items.CheckedNumbers(), (std::vector<int>{2, 0, 1}));
    items.SetAllChecked(false);
    EXPECT_TRUE(items.CheckedNumbers().empty());
}

TEST(FolderItems, TheSelectionIsOneItemAndGoesWithIt)
{
    FolderItems items = Lettered({0, 1, 2, 3});
    EXPECT_FALSE(items.Selected());

    items.Select(2);
    items.Select(1);
    EXPECT_EQ(items.Selected(), 1);
    items.Select(9);
    EXPECT_FALSE(items.Selected()) << "a number no item has selects nothing";

    items.Select(1);
    // Removing other items shifts the places but not the selection, which is held to the item and
    // ends only when item 1 itself is removed.
    items.Remove({0, 3});
    EXPECT_EQ(items.Selected(), 1);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{1, 2}));
    items.Remove({1});
    EXPECT_FALSE(items.Selected());
    EXPECT_EQ(Names(items), (std::vector<std::string>{"c"}));

    items.Select(2);
    // The new list has an item 2 as well, so the selection is lost through the assignment and not
    // for want of a matching number.
    items.Assign(Lettered({2}).All());
    EXPECT_FALSE(items.Selected()) << "new items start without a selection";
}

TEST(FolderItems, ExchangedItemsLoseTheirCheckMarksAndTheOthersKeepThem)
{
    FolderItems items = Lettered({0, 1, 2});
    items.SetAllChecked(true);

    // The arguments are places, not numbers. The items swap with their numbers, giving 0, 2, 1,
    // and the item left in place keeps its mark.
    items.ExchangePositions(1, 2);

    EXPECT_EQ(items.Numbers(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(items.CheckedNumbers(), (std::vector<int>{0}));
}

// The order of the list must not matter: 3, 1, 0 still leaves 2 free, and 0, 1, 3, 2 has no gap,
// so 4 follows. A number held twice is no obstacle, and an empty list starts at 0.
TEST(FolderItems, NextFreeNumberIsTheLowestNoItemHas)
{
    const struct {
        std::vector<int> numbers;
        int next;
    } cases[] = {{{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{}, 0}, {{0, 1, 3, 2}, 4}, {{3, 1, 0}, 2}, {{1, 1}, 0}};
    for (const auto& [numbers, next] : cases) {
        std::vector<FolderItem> all;
        for (const int number : numbers) {
            all.push_back(Item(number, "x"));
        }
        FolderItems items;
        items.Assign(std::move(all));
        EXPECT_EQ(items.NextFreeNumber(), next) << ::testing::PrintToString(numbers);
    }
}

// The flag in the record is true for ascending, so a sort asked for with -1 is recorded as true,
// the same as a column's first plain sort.
TEST(FolderItemsSort, TheLastSortIsKnownUntilTheItemsTakeAnotherOrder)
{
    FolderItems items;
    items.Assign({Item(0, "b"), Item(1, "a")});
    EXPECT_EQ(items.Sorted(), std::nullopt);
    items.SortBy(ItemColumn::Number);
    EXPECT_EQ(items.Sorted(), (FolderItems::Sort{ItemColumn::Number, true}));
    items.SortBy(ItemColumn::Number);
    EXPECT_EQ(items.Sorted(), (FolderItems::Sort{ItemColumn::Number, false}));
    items.SortByAs(ItemColumn::Date, -1);
    EXPECT_EQ(items.Sorted(), (FolderItems::Sort{ItemColumn::Date, true}));
    // Ticks and the selection keep the order.
    items.SetAllChecked(true);
    items.Select(1);
    EXPECT_EQ(items.Sorted(), (FolderItems::Sort{ItemColumn::Date, true}));

    const struct {
        const char* change;
        void (*make)(FolderItems&);
    } cases[] = {
        {"read again", [](FolderItems& i) { i.Assign({Item(0, "b")}); }},
        {"added to", [](FolderItems& i) { i.Append({Item(2, "c")}); }},
        {"moved", [](FolderItems& i) { i.ExchangePositions(0, 1); }},
    };
    for (const auto& c : cases) {
        // Each change works on its own copy of the sorted list, so one case cannot clear the
        // record for the next.
        FolderItems changed = items;
        c.make(changed);
        EXPECT_EQ(changed.Sorted(), std::nullopt) << c.change;
    }
    // With nothing added the order still holds, so the record stays.
    FolderItems appendedNothing = items;
    appendedNothing.Append({});
    EXPECT_EQ(appendedNothing.Sorted(), items.Sorted());
}
