/*
 * Checks RenameItems on a fixture card, with the user's typing scripted in ui.nameAnswers and each
 * question recorded by the fake. A rename shows in memory first, in state.items or the folder
 * tree; the tests look for it in the Mgr file only after OpenFolder has moved to another folder.
 * So a test renames, checks the list, opens folder A and then reads the file.
 */
#include "config/folder_def.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/folder_tree.h"
#include "ops/rename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Folder B of a fixture card (names kept to 40 bytes) with three items, open in the list.
struct RenameTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;

    RenameTest()
    {
        ShowFixtureCard(state, card);
        // The card is filled before the tree is built and B is opened, as the list is read from
        // what is there at that time.
        card.WriteMgr(card.Folder("B"), 0, {{0, "zero"}, {1, "one"}, {2, "two"}});
        card.WriteDataFile(card.Folder("B"), 1);
        BuildFolderTree(state);
        OpenFolder(state, ui, "B");
    }

    std::vector<std::string> Column(ItemColumn column) const { return ColumnTexts(state.items, column); }
    FixtureCard::Slots MgrSlots(const CFolderDef& folder) const
    {
        // Reads the bytes from the card afresh, so it shows what was really written and not what
        // the list holds.
        return SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(0)));
    }
};

} // namespace

TEST_F(RenameTest, CheckedItemsAreAskedFromTheTopAndACancelEndsTheCommand)
{
    state.items.SetAllChecked(true);
    // Taken before the rename, to show below that a new name leaves the dates alone.
    const std::vector<std::string> dates = Column(ItemColumn::Date);
    // Item 0 gets "first", item 1 is cancelled by the nullopt, and item 2 would use up the third
    // answer only if the command went on.
    ui.nameAnswers = {"first", std::nullopt, "never asked"};

    const Outcome outcome = RenameItems(state, ui, state.items.CheckedNumbers());

    EXPECT_EQ(ui.askedNames, (std::vector<std::string>{"zero", "one"}));
    EXPECT_EQ(ui.askedLimits, (std::vector<std::int32_t>{40, 40}));
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"first", "one", "two"}));
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Column(ItemColumn::Date), dates);
    EXPECT_EQ(state.items.CheckedNumbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(state.listChanged);
    // Only the finished rename is reported, under its new name; the cancelled item counts neither
    // as done nor as failed.
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].subject, "first");
    EXPECT_TRUE(outcome.messages.empty());
}

TEST_F(RenameTest, WithoutACheckedItemNoDialogShows)
{
    const Outcome outcome = RenameItems(state, ui, state.items.CheckedNumbers());

    EXPECT_TRUE(ui.askedNames.empty());
    EXPECT_TRUE(outcome.items.empty());
    EXPECT_FALSE(state.listChanged);
}

TEST_F(RenameTest, NamesAreShownWholeAndReachTheMgrFileCutToTheLimitAtTheNextFolderChange)
{
    // Ten bytes over the card's limit of 40, so the cut can be seen.
    const std::string fiftyBytes(50, 'n');
    // An empty answer is a valid new name; only nullopt cancels.
    ui.nameAnswers = {fiftyBytes, ""};

    // Item 1 is not among the numbers and must keep its name.
    RenameItems(state, ui, {0, 2});
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{fiftyBytes, "one", ""}));

    OpenFolder(state, ui, "A");
    EXPECT_EQ(MgrSlots(card.Folder("B")),
              (FixtureCard::Slots{{0, fiftyBytes.substr(0, 40)}, {1, "one"}, {2, ""}}));
    // Opening B again reads the names back from the file, so the list now shows the cut one too.
    OpenFolder(state, ui, "B");
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{fiftyBytes.substr(0, 40), "one", ""}));
}

TEST_F(RenameTest, OnTheUserFolderListUserFoldersAreRenamedInTheTreeAndTheMgrFile)
{
    const CFolderDef userFolders = card.Folder(Text(SystemText::UserFolderSection));
    card.WriteMgr(userFolders, 0, {{0, "Trip"}, {1, "Work"}});
    // The fixture built its tree before these user folders were on the card, so it has to be built
    // again.
    BuildFolderTree(state);
    OpenFolder(state, ui, Text(SystemText::UserFolderSection));
    ui.nameAnswers = {"Holiday"};

    RenameItems(state, ui, {0});

    // Checked before any folder change: the tree takes the new name at once.
    ASSERT_EQ(state.tree.userFolders.size(), 2u);
    EXPECT_EQ(state.tree.userFolders[0].name, "Holiday");
    EXPECT_EQ(state.tree.userFolders[1].name, "Work");

    OpenFolder(state, ui, "A");
    EXPECT_EQ(MgrSlots(userFolders), (FixtureCard::Slots{{0, "Holiday"}, {1, "Work"}}));
}
