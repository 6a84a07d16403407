/*
 * Drives RenameThread through a fake window that holds the list, hands out prepared answers and
 * records what was asked. A rename changes the list and sets state.listChanged; the MGR file on
 * the card follows when another folder is opened. Tests of the file therefore call OpenFolder
 * after RenameThread.
 */
#include "config/folder_def.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "fixture_card.h"
#include "fixture_window.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/folder_change.h"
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
    FakeMainWindow window;
    AppState state;

    RenameTest()
    {
        ShowFixtureCard(state, window, card);
        // Written before the tree is built and B is opened, because opening the folder is what
        // fills the list from the file.
        card.WriteMgr(card.Folder("B"), 0, {{0, "zero"}, {1, "one"}, {2, "two"}});
        BuildFolderTree(state);
        OpenFolder(state, window, "B");
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }
    FixtureCard::Slots MgrSlots(const CFolderDef& folder) const
    {
        // Read from the card and not from the list, so it shows what was really committed.
        return SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(0)));
    }
};

} // namespace

TEST_F(RenameTest, CheckedRowsAreAskedFromTheTopAndACancelEndsTheCommand)
{
    window.list.SetAllChecked(true);
    const std::vector<std::string> dates = Column(ItemListControl::kDateColumn);
    // The nullopt is the cancel for the second row. The name given before it stays, and the third
    // answer must not be used up.
    window.nameAnswers = {"first", std::nullopt, "never asked"};

    RenameThread(state);

    EXPECT_EQ(window.askedNames, (std::vector<std::string>{"zero", "one"}));
    EXPECT_EQ(window.askedLimits, (std::vector<std::int32_t>{40, 40}));
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"first", "one", "two"}));
    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"0", "1", "2"}));
    // A rename must not touch the dates, compared with those taken before the command.
    EXPECT_EQ(Column(ItemListControl::kDateColumn), dates);
    EXPECT_TRUE(window.list.IsChecked(0));
    EXPECT_TRUE(state.listChanged);
}

TEST_F(RenameTest, WithoutACheckedRowNoDialogShows)
{
    RenameThread(state);

    EXPECT_TRUE(window.askedNames.empty());
    EXPECT_FALSE(state.listChanged);
}

TEST_F(RenameTest, NamesAreShownWholeAndReachTheMgrFileCutToTheLimitAtTheNextFolderChange)
{
    const std::string fiftyBytes(50, 'n');
    window.list.SetChecked(0, true);
    window.list.SetChecked(2, true);
    // An empty string is a valid new name, unlike nullopt, which cancels.
    window.nameAnswers = {fiftyBytes, ""};

    RenameThread(state);
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{fiftyBytes, "one", ""}));

    // Leaving B commits it: of the 50 bytes the file gets the first 40, the limit of this card.
    OpenFolder(state, window, "A");
    EXPECT_EQ(MgrSlots(card.Folder("B")),
              (FixtureCard::Slots{{0, fiftyBytes.substr(0, 40)}, {1, "one"}, {2, ""}}));
    // Only now does the list show the cut name, since it is read back from the file.
    OpenFolder(state, window, "B");
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{fiftyBytes.substr(0, 40), "one", ""}));
}

TEST_F(RenameTest, OnTheUserFolderListUserFoldersAreRenamed)
{
    const CFolderDef userFolders = card.Folder(Text(SystemText::UserFolderSection));
    card.WriteMgr(userFolders, 0, {{0, "Trip"}});
    // The fixture built its tree before this MGR file existed, so it has to be built again to
    // include the user folder.
    BuildFolderTree(state);
    OpenFolder(state, window, Text(SystemText::UserFolderSection));
    window.list.SetChecked(0, true);
    window.nameAnswers = {"Holiday"};

    RenameThread(state);
    OpenFolder(state, window, "A");

    EXPECT_EQ(MgrSlots(userFolders), (FixtureCard::Slots{{0, "Holiday"}}));
}
