/*
 * Checks which dropped files a transfer leaves out because their bytes are already there, in an
 * item of the folder or in a file dropped earlier. The fixture opens a folder with two known items
 * and gives it limits, Drop runs the transfer and keeps its outcome, and the helpers reduce items
 * and skipped files to pairs that are easy to compare. Allowing duplicates or taking the limits
 * away must let every file in.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/item_texts.h"
#include "ops/transfer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The number is passed as text because the message shows it with leading zeros, as in 0011.
std::string SameAsItem(const char* number, const std::string& name)
{
    return boost::str(boost::format(Text(SystemText::SameAsItem)) % number % name);
}

std::string SameAsDropped(const fs::path& file)
{
    return boost::str(boost::format(Text(SystemText::SameAsDroppedFile)) % NativePathToCp932Lossy(file));
}

// Folder B holding the items 10 "sea" and 11 "sky", whose files hold "data 10" and "data 11".
struct TransferDuplicatesTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeInteraction ui;
    AppState state;
    TransferOptions options;
    Outcome outcome;

    // Only a folder the model gives limits looks for duplicates; these files are
    // no pictures, so nothing is fitted.
    TransferDuplicatesTest()
    {
        // The folder has to be open first, as the limits go to the folder on show.
        OpenNamedItemsInB(state, ui, card, {"sea", "sky"});
        GiveShownFolderLimits(state, PhoneLimits{std::nullopt, 1 << 20});
        options.fitPictures = false;
    }

    void Drop(const std::vector<fs::path>& paths)
    {
        // The space query gets a fixed answer, so the result does not depend on how full the disk
        // under the test is.
        outcome = TransferFiles(state, ui, paths, options, TransferVolume{[](const fs::path&) { return CardSpace{}; }, {}});
    }

    std::vector<std::pair<int, std::string>> NumbersAndNames() const
    {
        std::vector<std::pair<int, std::string>> items;
        for (const FolderItem& item : state.items.All()) {
            items.emplace_back(item.number, item.name);
        }
        // Sorting by number makes the comparison independent of the order in which the state holds
        // its items.
        std::sort(items.begin(), items.end());
        return items;
    }

    // Keeps the order of the outcome, so the expected pairs have to stand in the order of the
    // drop.
    std::vector<std::pair<std::string, std::string>> Skipped() const
    {
        std::vector<std::pair<std::string, std::string>> skipped;
        for (const ItemResult& item : outcome.items) {
            if (item.status == ItemStatus::Skipped) {
                skipped.emplace_back(item.subject, item.reason);
            }
        }
        return skipped;
    }

    // Drops a repeat of item 10 and two twins; every one of them becomes an item.
    void ExpectEveryFileAdded()
    {
        Drop({pc.WriteFile("again.jpg", "data 10"), pc.WriteFile("twin1.jpg", "twin"), pc.WriteFile("twin2.jpg", "twin")});

        // The new files take 0, 1 and 2, the lowest numbers free beside 10 and 11.
        EXPECT_EQ(NumbersAndNames(), (std::vector<std::pair<int, std::string>>{
                                         {0, "again"}, {1, "twin1"}, {2, "twin2"}, {10, "sea"}, {11, "sky"}}));
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_FALSE(outcome.Failed());
    }
};

TEST_F(TransferDuplicatesTest, AFileWithTheBytesOfAnItemOrOfAnEarlierDropIsSkippedBeforeNumbering)
{
    const fs::path again = pc.WriteFile("again.jpg", "data 11");
    const fs::path twin1 = pc.WriteFile("twin1.jpg", "twin");
    // As long as "data 11" but with another last byte: equal size alone must not make a file a
    // duplicate.
    const fs::path sameSize = pc.WriteFile("same size.jpg", "data 12");
    const fs::path twin2 = pc.WriteFile("twin2.jpg", "twin");

    Drop({again, twin1, sameSize, twin2});

    // The two that are added take the two lowest free numbers, one after the other.
    EXPECT_EQ(NumbersAndNames(), (std::vector<std::pair<int, std::string>>{
                                     {0, "twin1"}, {1, "same size"}, {10, "sea"}, {11, "sky"}}));
    const std::string againLine = NativePathToCp932Lossy(again) + " : " + SameAsItem("0011", "sky");
    const std::string twinLine = NativePathToCp932Lossy(twin2) + " : " + SameAsDropped(twin1);
    EXPECT_EQ(Skipped(), (std::vector<std::pair<std::string, std::string>>{
                             {NativePathToCp932Lossy(again), SameAsItem("0011", "sky")},
                             {NativePathToCp932Lossy(twin2), SameAsDropped(twin1)}}));
    // All skipped files share one message, with a header and then one line for each file.
    EXPECT_EQ(outcome.messages,
              (std::vector<std::string>{Text(SystemText::DuplicatesHeader) + "\n" + againLine + "\n" + twinLine}));
    // Number 1 holds the third file dropped, so the skipped one before it used up no number.
    EXPECT_EQ(ReadFileBytes(state.folderDef->GetDataFilePath("jpg", 1)), "data 12");
}

TEST_F(TransferDuplicatesTest, AllowingDuplicatesAddsEveryFile)
{
    options.allowDuplicates = true;
    ExpectEveryFileAdded();
}

TEST_F(TransferDuplicatesTest, AFolderWithoutLimitsTakesEveryFileAsBefore)
{
    // Default limits set nothing, which turns the search for duplicates off even though the
    // options do not allow them.
    GiveShownFolderLimits(state, PhoneLimits{});
    ExpectEveryFileAdded();
}

} // namespace
