/*
 * Checks what RefreshDriveList does to the program's state when the set of card roots changes
 * while folder B of one card is shown. If the shown card is missing from the new roots, its place
 * and its uncommitted changes move into a RemovedCard, and a later refresh that finds the same
 * card again puts them back. LeaveRemovedCard empties that record, asking first when changes wait
 * in it. Each test passes one state and one RemovedCard through a series of calls, so the order of
 * the calls is what is being tested. Comparing mgrFile with mgrBytes shows whether the card was
 * written.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fixture_state.h"
#include "ops/drive_refresh.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/session.h"
#include "ops/settings.h"
#include "two_card_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DriveRefreshTest : FolderBShown {
    // Starts out empty; card is set while the shown card is away, and changed tells whether
    // uncommitted changes wait with it.
    RemovedCard removed;

    std::vector<std::string> names() const { return ColumnTexts(state.items, ItemColumn::Name); }

    // Reads the paths and not the texts, since the tests compare the roots as paths.
    std::vector<fs::path> listedDrives() const
    {
        std::vector<fs::path> roots;
        for (const CardRoot& root : state.cardRoots) {
            roots.push_back(root.path);
        }
        return roots;
    }

    // The log holds CP932 text, so the expected line is converted before the root is added to it.
    static std::string Found(const fs::path& root)
    {
        return Utf8ToCp932("ドライブが見つかりました -> ").value() + NativePathToCp932Lossy(root);
    }

    // The same text is expected both as the message returned and as the last line of the log.
    std::string removedText() const { return Text(SystemText::CardRemoved) + NativePathToCp932Lossy(shownCard); }
};

} // namespace

TEST_F(DriveRefreshTest, OtherCardsComeAndGoWhileTheShownCardStaysWithItsChanges)
{
    const fs::path newCard = programDir.path() / "new card";
    // systemRoots is what the system reports, and cardFolders are folders that stay listed even if
    // it reports none. Only a root that was not listed before is logged: with both cards known,
    // adding newCard gives one line, while a mere change of order gives none.
    const struct {
        const char* name;
        std::vector<fs::path> systemRoots;
        std::vector<fs::path> cardFolders;
        std::vector<fs::path> listed;
        std::vector<std::string> logged;
    } cases[] = {
        {"a card is inserted", {otherCard, shownCard, newCard}, {}, {shownCard, otherCard, newCard}, {Found(newCard)}},
        {"another card is taken out", {shownCard}, {}, {shownCard}, {}},
        {"the same cards in another order", {otherCard, shownCard}, {}, {shownCard, otherCard}, {}},
        {"a --card folder stays whatever the system says", {}, {shownCard, otherCard}, {shownCard, otherCard}, {}},
    };
    // Done once before the loop, so every case runs with the same uncommitted rename, which must
    // survive all four refreshes.
    RenameTheItem();
    const CardRoot chosen = state.card;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both cards back in the list and chooses the shown one again, because the refresh of
        // the case before may have dropped otherCard or added newCard.
        ListCardRoots(state, {cards[0].root(), cards[1].root()});
        ChooseCard(state, [&](const CardRoot& root) { return root.path == shownCard; });
        state.cardFolders = c.cardFolders;
        // The log grows over all cases; remembering its length lets the last check look only at
        // the lines this refresh added.
        const std::size_t logLines = log.Texts().size();

        const Outcome outcome = RefreshDriveList(state, removed, c.systemRoots);

        // The expected roots are sorted here, so the order they are written in within the table
        // does not matter.
        EXPECT_EQ(listedDrives(), SortedCardRoots(c.listed));
        EXPECT_EQ(state.card, chosen);
        EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
        EXPECT_TRUE(state.listChanged);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_FALSE(outcome.Failed());
        const std::vector<std::string> texts = log.Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(logLines), texts.end()), c.logged);
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(removed.card.empty());
}

TEST_F(DriveRefreshTest, TheShownCardTakenOutKeepsItsChangesAwayFromItUntilItIsBack)
{
    RenameTheItem();

    const Outcome outcome = RefreshDriveList(state, removed, {otherCard});

    EXPECT_TRUE(names().empty());
    // The changed flag has moved to removed.changed. Left set here, it would mark changes for a
    // state that has no card chosen.
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(listedDrives(), (std::vector<fs::path>{otherCard}));
    EXPECT_EQ(state.card, CardRoot{});
    EXPECT_FALSE(state.freeBytes);
    EXPECT_EQ(FreeSpaceText(state), "");
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{removedText()}));
    // The refresh hands its message back in the outcome and opens no dialog of its own.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(log.Texts().back(), removedText());
    EXPECT_EQ(removed.card, shownCard);
    EXPECT_TRUE(removed.changed);

    // The same RemovedCard must be passed again, since the place and the changes are restored from
    // it.
    const Outcome back = RefreshDriveList(state, removed, {otherCard, shownCard});

    EXPECT_TRUE(back.messages.empty());
    EXPECT_EQ(state.card.path, shownCard);
    EXPECT_EQ(state.card.text, NativePathToCp932Lossy(shownCard));
    EXPECT_EQ(state.tree.selected, (FolderRef{"B", std::nullopt}));
    EXPECT_EQ(state.shown.folder, (FolderRef{"B", std::nullopt}));
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
    EXPECT_TRUE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
    // Emptied once restored, so a further refresh has nothing to put back a second time.
    EXPECT_TRUE(removed.card.empty());
    // Coming back restores the rename in memory only; up to here the card still holds its old
    // bytes.
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";

    // Leaving the folder commits the changes to the card that is back.
    OpenFolder(state, ui, "A");
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)), (FixtureCard::Slots{{0, "renamed"}}));
    EXPECT_TRUE(ui.unexpectedDialogs.empty());
}

// The tree still answers while the card is out, but with no card chosen a
// folder shown reads nothing, and the changes still wait for their card.
TEST_F(DriveRefreshTest, AFolderChosenWhileTheCardIsOutKeepsTheChangesWaitingForTheirCard)
{
    RenameTheItem();
    RefreshDriveList(state, removed, {otherCard});

    OpenFolder(state, ui, "A");

    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(state.listChanged);
    // The removal is still the last line, so choosing a folder with no card logged nothing new.
    EXPECT_EQ(log.Texts().back(), removedText());
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";
    EXPECT_TRUE(removed.changed);

    RefreshDriveList(state, removed, {otherCard, shownCard});

    EXPECT_EQ(state.card.path, shownCard);
    // The selection returns to B, where the changes belong, although A was chosen in the meantime.
    EXPECT_EQ(state.tree.selected, (FolderRef{"B", std::nullopt}));
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
    EXPECT_TRUE(state.listChanged);
    EXPECT_TRUE(removed.card.empty());
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";
}

// A card taken out and another put in its place (here: a copy of it, another
// folder at the same path) gets none of the changes that wait for the first.
TEST_F(DriveRefreshTest, AnotherCardPutInTheShownCardsPlaceGetsNoneOfItsChanges)
{
    RenameTheItem();
    RefreshDriveList(state, removed, {otherCard});
    // The copy has the same path and the same file contents as the first card, so neither of these
    // is enough to recognise a card by.
    fs::rename(shownCard, shownCard.parent_path() / "taken out");
    fs::copy(shownCard.parent_path() / "taken out", shownCard, fs::copy_options::recursive);

    const Outcome back = RefreshDriveList(state, removed, {otherCard, shownCard});

    EXPECT_EQ(state.card, CardRoot{});
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(state.listChanged);
    // The changes go on waiting, so the first card can still get them when it returns.
    EXPECT_TRUE(removed.changed);
    // The replacement is listed like any other card; it is just not chosen.
    EXPECT_EQ(listedDrives().size(), 2u);
    EXPECT_TRUE(back.messages.empty());
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";
}

TEST_F(DriveRefreshTest, AShownCardWithoutChangesIsShownAgainWhenBack)
{
    const std::vector<std::string> before = names();

    RefreshDriveList(state, removed, {otherCard});
    // Without this check the test would also pass if the card had never been dropped from view.
    ASSERT_TRUE(names().empty());
    const Outcome back = RefreshDriveList(state, removed, {otherCard, shownCard});

    EXPECT_EQ(state.card.path, shownCard);
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(back.messages.empty());
}

TEST_F(DriveRefreshTest, ChoosingAnotherCardAsksWhetherTheWaitingChangesAreGivenUp)
{
    // The order matters: after the no, the record is still there for the second round to give up.
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "given up" : "kept");
        ui.yesNoAnswers = {giveUp};
        ui.questions.clear();
        // True only in the first round. In the second the card is already out with its changes
        // waiting, and no item is left in the list to rename.
        if (removed.card.empty()) {
            RenameTheItem();
            RefreshDriveList(state, removed, {otherCard});
        }

        const bool goesOn = LeaveRemovedCard(ui, removed);

        // The return value tells the caller whether to go on: true when the changes are given up,
        // false when the user keeps them and the other card must not be opened.
        EXPECT_EQ(goesOn, giveUp);
        EXPECT_EQ(ui.questions, (std::vector<std::string>{Text(SystemText::RemovedCardChangesQuestion)}));
        EXPECT_EQ(removed.card.empty(), giveUp);
        EXPECT_EQ(removed.changed, !giveUp);
        EXPECT_EQ(state.card, CardRoot{});
        EXPECT_EQ(model(), "FIXTURE");
    }
    ChangeCard(state, ui, otherCard);
    EXPECT_EQ(state.card.path, otherCard);
    EXPECT_EQ(names(), (std::vector<std::string>{"on " + otherCard.string()}));

    // The card back is listed, but no longer chosen by itself.
    RefreshDriveList(state, removed, {otherCard, shownCard});
    // The record was emptied by the yes, so this refresh finds nothing to restore and leaves the
    // choice alone.
    EXPECT_EQ(state.card.path, otherCard);
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";
}

TEST_F(DriveRefreshTest, WithoutWaitingChangesTheUserIsNotAsked)
{
    RefreshDriveList(state, removed, {otherCard});
    // The card is remembered even without changes, so LeaveRemovedCard really has a record to drop
    // here.
    ASSERT_FALSE(removed.card.empty());

    EXPECT_TRUE(LeaveRemovedCard(ui, removed));

    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(removed.card.empty());
}
