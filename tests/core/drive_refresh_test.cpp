/*
 * Checks how the drive list follows cards that come and go while a folder with unsaved changes is
 * open. The fixture starts the program from stored settings, notes which card is shown and keeps
 * the bytes of its MGR file, so that a test can prove the card was not written. Tests then pass
 * the roots the system is said to report to RefreshDriveList. The RemovedCard object carries the
 * waiting changes from one call to the next, until the card returns or LeaveRemovedCard gives them
 * up.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "ops/drive_refresh.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/session.h"
#include "ops/settings.h"
#include "fixture_window.h"
#include "two_card_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder B of one card is shown, the other card listed beside it.
struct DriveRefreshTest : TwoCardProgram {
    // Must outlive the single refresh, as it holds what was taken from the list. Its card path is
    // empty while no removed card is waiting.
    RemovedCard removed;
    fs::path shownCard;
    fs::path otherCard;
    fs::path mgrFile;
    std::string mgrBytes;

    // The settings are stored before they are restored, and the startup folder is shown after
    // that. The state holds the card and folder definition read below once the folder is open.
    DriveRefreshTest()
    {
        storeSettings("FOLDER=B\r\nMACHINE=FIXTURE\r\n");
        RestoreSettings(state);
        ShowStartupFolder(state);
        shownCard = state.card.path;
        // Which of the two cards comes up is taken from the state rather than assumed, and the
        // other one follows from it.
        otherCard = shownCard == cards[0].root() ? cards[1].root() : cards[0].root();
        mgrFile = state.folderDef->GetMgrFilePath(0);
        mgrBytes = ReadFileBytes(mgrFile);
    }

    // Stands for a user's edit. The cell is set directly, so the flag that marks the list as
    // having something to commit is raised by hand.
    void RenameFirstRow()
    {
        window.list.SetCellText(0, ItemListControl::kNameColumn, "renamed");
        state.listChanged = true;
    }

    std::vector<std::string> names() { return ColumnTexts(window.list, ItemListControl::kNameColumn); }

    std::vector<std::string> listedDrives() const { return window.combos[MainWindowControls::kDriveCombo].entries; }

    // Puts the roots in the order the drive list uses, so a case may name them in whatever order
    // reads best.
    static std::vector<std::string> Texts(std::vector<fs::path> roots)
    {
        std::vector<std::string> texts;
        for (const fs::path& root : SortedCardRoots(roots)) {
            texts.push_back(NativePathToCp932Lossy(root));
        }
        return texts;
    }

    static std::string Found(const fs::path& root)
    {
        return Utf8ToCp932("ドライブが見つかりました -> ").value() + NativePathToCp932Lossy(root);
    }

    std::string removedText() const { return Text(SystemText::CardRemoved) + NativePathToCp932Lossy(shownCard); }
};

} // namespace

TEST_F(DriveRefreshTest, OtherCardsComeAndGoWhileTheShownCardStaysWithItsChanges)
{
    const fs::path newCard = programDir.path() / "new card";
    // Each case gives the roots the system reports, the folders fixed by --card, the drives then
    // expected and the new log lines. A drive not listed before is logged; one that disappears or
    // changes its place is not.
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
    RenameFirstRow();
    const std::string chosen = drive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from two listed cards with the shown one chosen. The renamed row
        // is not set up again, so it has to survive all four refreshes.
        ListCardRoots(state, {cards[0].root(), cards[1].root()});
        ChooseCard(state, [&](const CardRoot& root) { return root.path == shownCard; });
        state.cardFolders = c.cardFolders;
        // The log keeps growing from case to case, so just the lines added after this point are
        // compared.
        const std::size_t logLines = log.Texts().size();

        RefreshDriveList(state, removed, c.systemRoots);

        EXPECT_EQ(listedDrives(), Texts(c.listed));
        EXPECT_EQ(drive(), chosen);
        EXPECT_EQ(state.card.path, shownCard);
        EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
        EXPECT_TRUE(state.listChanged);
        const std::vector<std::string> texts = log.Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(logLines), texts.end()), c.logged);
    }
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(removed.card.empty());
}

TEST_F(DriveRefreshTest, TheShownCardTakenOutKeepsItsChangesAwayFromItUntilItIsBack)
{
    RenameFirstRow();

    RefreshDriveList(state, removed, {otherCard});

    EXPECT_TRUE(names().empty());
    // The flag goes down although nothing was saved: the changes have left the list and wait in
    // the RemovedCard object.
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(listedDrives(), Texts({otherCard}));
    // The other card is listed but not chosen in place of the missing one, so the list stays empty
    // until the user decides.
    EXPECT_EQ(drive(), "");
    EXPECT_TRUE(state.card.path.empty());
    EXPECT_EQ(window.freeSpaceText, "");
    EXPECT_EQ(window.messages, (std::vector<std::string>{removedText()}));
    EXPECT_EQ(log.Texts().back(), removedText());

    // Choosing a folder while no card is chosen reads nothing and writes nothing.
    window.tree.SelectNode(window.tree.Find("A"));
    ChangeFolder(state);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(log.Texts().back(), removedText());
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";

    RefreshDriveList(state, removed, {otherCard, shownCard});

    // The return undoes the removal completely. Folder B is selected again although A was picked
    // meanwhile, and the renamed row is back and still marked as unsaved.
    EXPECT_EQ(state.card.path, shownCard);
    EXPECT_EQ(drive(), NativePathToCp932Lossy(shownCard));
    EXPECT_EQ(selectedNodeText(), "B");
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
    EXPECT_TRUE(state.listChanged);
    EXPECT_NE(window.freeSpaceText, "");
    EXPECT_TRUE(removed.card.empty());
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";

    // Leaving the folder commits the changes to the card that is back.
    window.tree.SelectNode(window.tree.Find("A"));
    ChangeFolder(state);
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)), (FixtureCard::Slots{{0, "renamed"}}));
    EXPECT_TRUE(window.unexpectedDialogs.empty());
}

TEST_F(DriveRefreshTest, AShownCardWithoutChangesIsShownAgainWhenBack)
{
    const std::vector<std::string> before = names();

    RefreshDriveList(state, removed, {otherCard});
    ASSERT_TRUE(names().empty());
    RefreshDriveList(state, removed, {otherCard, shownCard});

    EXPECT_EQ(state.card.path, shownCard);
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(state.listChanged);
    // The message belongs to the removal; the return adds none.
    EXPECT_EQ(window.messages, (std::vector<std::string>{removedText()}));
}

TEST_F(DriveRefreshTest, ChoosingAnotherCardAsksWhetherTheWaitingChangesAreGivenUp)
{
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "given up" : "kept");
        window.yesNoAnswers = {giveUp};
        window.questions.clear();
        // The first pass keeps the changes, so the second finds the removed card still waiting and
        // must not set it up again. The order of the answers matters: after giving up there would
        // be nothing left to ask about.
        if (removed.card.empty()) {
            RenameFirstRow();
            RefreshDriveList(state, removed, {otherCard});
        }
        // Entry 0 is the other card, the one root listed now. It is picked before the question, as
        // a user would do it; on a no the choice goes back to empty, on a yes it stays.
        window.SelectComboEntry(MainWindowControls::kDriveCombo, 0);

        const bool goesOn = LeaveRemovedCard(state, removed);

        EXPECT_EQ(goesOn, giveUp);
        EXPECT_EQ(window.questions, (std::vector<std::string>{Text(SystemText::RemovedCardChangesQuestion)}));
        EXPECT_EQ(removed.card.empty(), giveUp);
        EXPECT_EQ(drive(), giveUp ? NativePathToCp932Lossy(otherCard) : "");
        EXPECT_EQ(model(), "FIXTURE");
    }
    // The loop ended with the changes given up, so the chosen card can now be loaded.
    ChangeCard(state);
    EXPECT_EQ(state.card.path, otherCard);
    EXPECT_EQ(names(), (std::vector<std::string>{"on " + otherCard.string()}));

    // The card back is listed, but no longer chosen by itself.
    RefreshDriveList(state, removed, {otherCard, shownCard});
    EXPECT_EQ(state.card.path, otherCard);
    // The rename that was given up must not reach the card that came back.
    EXPECT_TRUE(ReadFileBytes(mgrFile) == mgrBytes) << "the card was written";
}
