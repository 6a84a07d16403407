#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/card_writes.h"
#include "ops/drives.h"
#include "ops/item_list_sync.h"
#include "ops/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A card whose folder B holds item 1, chosen and open as the window shows it.
struct CardClaimTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeInteraction ui;
    AppState state;

    CardClaimTest()
    {
        card.WriteMgr(card.Folder("B"), 0, {{1, "one"}});
        card.WriteDataFile(card.Folder("B"), 1);
        ShowFixtureCard(state, card);
        OpenFolder(state, ui, "B");
    }

    // What a pulled card leaves: its root gone elsewhere, an empty folder in its place.
    fs::path PullCard() const
    {
        const fs::path away = card.root().parent_path() / "away";
        fs::rename(card.root(), away);
        fs::create_directory(card.root());
        return away;
    }

    std::vector<ItemResult> Failed(const Outcome& outcome) const
    {
        std::vector<ItemResult> failed;
        std::copy_if(outcome.items.begin(), outcome.items.end(), std::back_inserter(failed),
                     [](const ItemResult& item) { return item.status == ItemStatus::Failed; });
        return failed;
    }
};

std::size_t EntriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST_F(CardClaimTest, ACardPulledMidTransferGetsNothingMoreAndItsEmptyPlaceStaysEmpty)
{
    const std::vector<fs::path> files = {pc.WriteFile("a.jpg", "a"), pc.WriteFile("b.jpg", "b"),
                                         pc.WriteFile("c.jpg", "c")};
    fs::path away;
    ui.copyProgress->onFileStarted = [&](std::size_t index) {
        if (index == 1) {
            away = PullCard();
        }
    };

    const Outcome outcome = WriteToChosenCard(state, [&] {
        return TransferFiles(state, ui, files, {}, {[](const fs::path&) { return CardSpace{}; }, {}});
    });

    ASSERT_FALSE(away.empty());
    EXPECT_TRUE(outcome.Failed());
    const std::vector<ItemResult> failed = Failed(outcome);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].subject, NativePathToCp932Lossy(files[1]));
    EXPECT_EQ(failed[1].subject, NativePathToCp932Lossy(files[2]));
    EXPECT_EQ(failed[0].reason, Text(SystemText::CardGoneReason));
    // The file that arrived is on the card, and its entry waits: no commit reaches the empty place.
    EXPECT_EQ(EntriesIn(away / "B"), 3u) << "the MGR file, item 1 and the file that arrived";
    EXPECT_FALSE(CommitItemList(state));
    EXPECT_TRUE(state.listChanged);
    // Choosing the same root again does not take the folder in its place for the card.
    ChooseCard(state, [&](const CardRoot& root) { return root.path == card.root(); });
    EXPECT_FALSE(CommitItemList(state));
    EXPECT_EQ(EntriesIn(card.root()), 0u);
    const std::vector<std::string> logged = log.Texts();
    EXPECT_NE(std::find(logged.begin(), logged.end(), Text(SystemText::CardGone) + NativePathToCp932Lossy(card.root())),
              logged.end());
}

TEST_F(CardClaimTest, ACommandOnACardThatWentAwayIsRefusedBeforeItRuns)
{
    PullCard();
    bool ran = false;

    const Outcome outcome = WriteToChosenCard(state, [&] {
        ran = true;
        return Outcome{};
    });

    EXPECT_FALSE(ran);
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{Text(SystemText::CardGone) +
                                                         NativePathToCp932Lossy(card.root())});
}

// Two states are two copies of the program, whatever their program folders:
// the lock is the card's, not the folder's.
TEST_F(CardClaimTest, ASecondWriterIsToldTheCardIsInUseAndWritesNothingUntilTheFirstLeaves)
{
    AppState second;
    second.files.lockDir = pc.path() / "other program folder";
    ShowFixtureCard(second, card);
    const std::string inUse = Text(SystemText::CardInUse) + NativePathToCp932Lossy(card.root());

    EXPECT_TRUE(second.cardClaim.InUseByAnother());
    OpenFolder(second, ui, "B");
    EXPECT_EQ(FillItemList(second).messages, std::vector<std::string>{inUse});
    bool ran = false;
    EXPECT_EQ(WriteToChosenCard(second, [&] {
                  ran = true;
                  return Outcome{};
              }).messages,
              std::vector<std::string>{inUse});
    EXPECT_FALSE(ran);
    second.listChanged = true;
    EXPECT_FALSE(CommitItemList(second));

    // The first leaves the card; choosing it again in the drive list takes it.
    SetChosenCard(state, CardRoot{});
    ChooseCard(second, [&](const CardRoot& root) { return root.path == card.root(); });
    EXPECT_FALSE(second.cardClaim.WriteRefusal().has_value());
    EXPECT_TRUE(state.cardClaim.WriteRefusal().has_value());
}

TEST(CardClaim, AReaderKeepsNoWriterAway)
{
    FixtureCard card;
    AppState reader;
    reader.cardClaim = CardClaim(CardClaim::Purpose::ReadingOnly);
    ShowFixtureCard(reader, card);
    AppState writer;
    ShowFixtureCard(writer, card);

    EXPECT_FALSE(writer.cardClaim.WriteRefusal().has_value());
    EXPECT_FALSE(reader.cardClaim.InUseByAnother());
    EXPECT_EQ(reader.cardClaim.Identity(), writer.cardClaim.Identity());
}
