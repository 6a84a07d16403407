/*
 * Follows an item's size from the data file on the card to the text in its list cell. The first
 * tests take the formatting, the cell text and the sorting alone, on items built by hand. The last
 * one writes real files to a fixture card, opens the folder and reads the sizes back from the
 * list, so it covers the whole path at once.
 */
#include "config/folder_def.h"
#include "fixture_state.h"
#include "ops/item_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

FolderItem ItemOfSize(int number, std::uintmax_t size)
{
    // Naming a data file is enough for the size cell to be filled; the size itself is whatever the
    // caller passes.
    return {number, "item" + std::to_string(number), {}, ItemDataFile("file" + std::to_string(number)), false, size};
}

TEST(FormatKilobytes, RoundsUpToWholeKilobytesWithThousandsSeparated)
{
    const struct {
        std::uintmax_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},          {1, "1 KB"},          {1024, "1 KB"},         {1025, "2 KB"},
        {999 * 1024, "999 KB"}, {1000 * 1024, "1,000 KB"}, {1234567 * 1024ULL, "1,234,567 KB"},
    };
    for (const auto& sample : cases) {
        EXPECT_EQ(FormatKilobytes(sample.bytes), sample.text) << sample.bytes;
    }
}

TEST(ItemCellText, SizeIsEmptyForAnItemWithoutDataFile)
{
    // The cell stays empty here, although a size of 0 formats as "0 KB".
    const FolderItem missing{3, "gone", {}, {}, false, 0};
    EXPECT_EQ(ItemCellText(missing, ItemColumn::Size), "");
    EXPECT_EQ(ItemCellText(ItemOfSize(4, 2048), ItemColumn::Size), "2 KB");
}

TEST(FolderItemsSort, SizesSortByTheirBytesBothWays)
{
    FolderItems items;
    // As texts "900 KB" would sort after "1,000 KB" and "10 KB" before "9 KB".
    items.Assign({ItemOfSize(1, 900 * 1024), ItemOfSize(2, 1000 * 1024), ItemOfSize(3, 10 * 1024),
                  ItemOfSize(4, 9 * 1024), ItemOfSize(5, 9 * 1024 + 1)});

    // Items 5 and 3 both read "10 KB" (9217 and 10240 bytes), yet 5 comes first because the bytes
    // decide.
    items.SortBy(ItemColumn::Size);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{4, 5, 3, 1, 2}));
    ASSERT_TRUE(items.Sorted());
    EXPECT_EQ(items.Sorted()->column, ItemColumn::Size);
    EXPECT_TRUE(items.Sorted()->ascending);

    // Sorting again by the same column turns the direction round.
    items.SortBy(ItemColumn::Size);
    EXPECT_EQ(items.Numbers(), (std::vector<int>{2, 1, 3, 5, 4}));
    EXPECT_FALSE(items.Sorted()->ascending);
}

TEST(FillItemList, EachItemHasItsDataFilesSizeAsTheFolderListingGaveIt)
{
    FixtureCard card;
    FakeInteraction ui;
    AppState state;
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {{1, "small"}, {2, "large"}, {3, "no file"}});
    // 1500 is no multiple of 1024, so a size rounded to kilobytes on the way would show.
    std::ofstream(card.WriteDataFile(a, 1), std::ios::binary) << std::string(1500, 'x');
    std::ofstream(card.WriteDataFile(a, 2), std::ios::binary) << std::string(5 * 1024 * 1024, 'y');
    ShowFixtureCard(state, card);

    OpenFolder(state, ui, "A");

    ASSERT_EQ(state.items.Size(), 3U);
    EXPECT_EQ(state.items.Find(1)->size, 1500U);
    EXPECT_EQ(state.items.Find(2)->size, 5U * 1024 * 1024);
    EXPECT_EQ(state.items.Find(3)->size, 0U);
    EXPECT_EQ(ItemCellText(*state.items.Find(2), ItemColumn::Size), "5,120 KB");
}

} // namespace
