/*
 * Runs item deletion and folder initialisation on a fixture card and checks the list rows, the
 * files on disk and the log against each other. The fixture fills folder B and opens it, so a test
 * begins with a loaded list, ticks rows or alters files, and then calls DeleteThread or
 * InitFolderThread directly with the shared AppState. Results are read back through the fake
 * window, the log capture and the file system. The last test builds its own state instead, because
 * it needs a model whose user folder encloses another folder.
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
#include "ops/delete_items.h"
#include "ops/drives.h"
#include "ops/folder_tree.h"
#include "ops/list_row.h"
#include "core/ini_file.h"
#include "platform/platform.h"
#include "system_error_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;

const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

std::string DeleteFailedLine(const fs::path& path)
{
    return Text(SystemText::FileDeleteFailed) + NativePathToCp932Lossy(path);
}

// Folder B of a fixture card with six items and their data files, open in the list.
struct DeleteItemsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeMainWindow window;
    AppState state;
    const CFolderDef b = card.Folder("B");

    // The card gets its MGR and data files before the tree is built and the folder opened, so the
    // list starts with rows 0 to 5 standing for item numbers 0 to 5. The tests rely on that match
    // when they tick a row and then look for the file of the same number.
    DeleteItemsTest()
    {
        ShowFixtureCard(state, window, card);
        card.WriteMgr(b, 0, {{0, "n0"}, {1, "n1"}, {2, "n2"}, {3, "n3"}, {4, "n4"}, {5, "n5"}});
        for (int number = 0; number < 6; ++number) {
            card.WriteDataFile(b, number);
        }
        BuildFolderTree(state);
        OpenFolder(state, window, "B");
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }
};

} // namespace

TEST_F(DeleteItemsTest, CheckedItemsGoFromTheBottomUpAndTheOthersKeepOrderAndChecks)
{
    window.list.SetChecked(2, true);
    window.list.SetChecked(5, true);
    // With its file already gone, each deletion leaves a log line, which makes the order of work
    // visible. The rows still disappear: a missing file does not hold its row back.
    fs::remove(b.GetDataFilePath("jpg", 2));
    fs::remove(b.GetDataFilePath("jpg", 5));

    DeleteThread(state);

    // Rows 2 and 5 had no file: the log names their default paths, row 5 first.
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"n0", "n1", "n3", "n4"}));
    EXPECT_TRUE(fs::exists(b.GetDataFilePath("jpg", 3)));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(b.GetDataFilePath("jpg", 5)),
                                                     DeleteFailedLine(b.GetDataFilePath("jpg", 2))}));
    EXPECT_TRUE(state.listChanged);
    EXPECT_NE(window.freeSpaceText, "unset");
}

TEST_F(DeleteItemsTest, WithoutACheckedRowNothingChanges)
{
    DeleteThread(state);

    EXPECT_EQ(window.list.RowCount(), 6);
    EXPECT_FALSE(state.listChanged);
    // The free space text is refreshed even by a run that deletes nothing; "unset" is the marker
    // for a text not yet written.
    EXPECT_NE(window.freeSpaceText, "unset");
}

TEST_F(DeleteItemsTest, AnItemWhoseFileStaysKeepsItsRowAndCheckMark)
{
    // A folder under the data file's name cannot be deleted as a file, on any file system.
    const fs::path stuck = b.GetDataFilePath("jpg", 1);
    // The file has to go first, since no folder can be created under a name that a file holds. The
    // child folder keeps it from being empty, so a removal that accepts empty folders fails as
    // well.
    fs::remove(stuck);
    fs::create_directories(stuck / "inside");
    window.list.SetChecked(1, true);

    DeleteThread(state);

    // Unlike a missing file, something that still exists under the name keeps the row, so the list
    // goes on matching the card and the user can try again.
    EXPECT_EQ(window.list.RowCount(), 6);
    EXPECT_TRUE(window.list.IsChecked(1));
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(stuck)}));
}

TEST_F(DeleteItemsTest, AUserFolderGoesWholeButNeverWhatALinkInItPointsTo)
{
    // With index 0 this is one user folder, while the call without an index below gives the list
    // that names them. That list's MGR puts Trip in row 0, the row ticked later.
    const CFolderDef trip = card.Folder(UserFolders(), 0);
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {1, "Work"}});
    card.WriteMgr(trip, 0, {{0, "photo"}});
    card.WriteDataFile(trip, 0);
    fs::create_directories(trip.GetFolderPath() / "nested" / "deeper");
    // The temporary stream closes at the end of the statement, so the file is complete and no
    // longer open when the deletion runs.
    std::ofstream(trip.GetFolderPath() / "nested" / "deep.txt") << "x";
    const TempDir outside;
    const fs::path kept = outside.WriteFile("kept.txt", "not on the card");
    // Where the file system holds no links the test still covers the nested folders. Where it
    // does, a removal that followed the link would destroy the kept file.
    if (HoldsLinks(card.root())) {
        fs::create_directory_symlink(outside.path(), trip.GetFolderPath() / "nested" / "link");
    }
    BuildFolderTree(state);
    OpenFolder(state, window, UserFolders());
    window.list.SetChecked(0, true);

    DeleteThread(state);

    EXPECT_FALSE(fs::exists(trip.GetFolderPath()));
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"Work"}));
    EXPECT_EQ(ReadFileBytes(kept), "not on the card");
    EXPECT_EQ(window.progressTitles, (std::vector<std::string>{Text(SystemText::FolderRemovalTitle)}));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DeleteItemsTest, InitialisingDeletesEveryFileAfterClearingTheMgrAttributes)
{
    // On a FAT card a read-only MGR file past the tenth would stop the deletion.
    for (int index = 0; index < 12; ++index) {
        card.WriteMgr(b, index, {{0, "x"}});
        ASSERT_TRUE(platform::MakeFileHidden(b.GetMgrFilePath(index)));
        // Made read-only last, after the content is written, because a write to a read-only file
        // may be refused.
        MakeReadOnly(b.GetMgrFilePath(index));
    }
    // Starts from a known false, so the check at the end shows that initialising does not itself
    // mark the list as changed.
    state.listChanged = false;

    InitFolderThread(state);

    EXPECT_EQ(window.list.RowCount(), 0);
    EXPECT_TRUE(fs::is_empty(b.GetFolderPath()));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(state.listChanged);
}

TEST_F(DeleteItemsTest, InitialisingStopsAtASubfolderWithTwoLogLines)
{
    const fs::path subfolder = b.GetFolderPath() / "sub";
    fs::create_directory(subfolder);
    // The order in which a folder is listed is not fixed, so it is recorded beforehand and the
    // subfolder's place looked up. If it comes third, the two entries before it must be gone,
    // while it and all entries after it must remain.
    std::vector<fs::path> listed;
    for (const auto& entry : fs::directory_iterator(b.GetFolderPath())) {
        listed.push_back(entry.path());
    }
    const auto stop = std::find(listed.begin(), listed.end(), subfolder);

    InitFolderThread(state);

    for (auto entry = listed.begin(); entry != listed.end(); ++entry) {
        EXPECT_EQ(fs::exists(*entry), entry >= stop) << *entry;
    }
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(subfolder),
                                                     CleanLogText(SystemErrorReason(kFolderDeletedAsFileError))}));
}

TEST_F(DeleteItemsTest, WithoutAFolderInitialisingDeletesNothing)
{
    state.folderDef.reset();

    InitFolderThread(state);

    // A default directory_iterator is the end iterator, so being unequal to it means that the
    // folder still has entries.
    EXPECT_EQ(fs::directory_iterator(b.GetFolderPath()) == fs::directory_iterator(), false);
    EXPECT_TRUE(fs::exists(b.GetDataFilePath("jpg", 0)));
}

TEST(DeleteUserFolder, OneThatHoldsTheModelsFoldersIsKept)
{
    LogCapture log;
    const TempDir dir;
    const fs::path root = dir.path() / "card";
    // The line serves the sections as it stands and, with "USER_" put before it, as the header key
    // for user folders. In the folder pattern below, a precision of 0 prints nothing for the
    // number 0 but prints 1 as "1", so folder 0 alone falls on the shared parent.
    const std::string header = "MGR_HEADER=5146000000000000000000000000000000000000000000000000000000000001\r\n";
    // User folder 0 of "\\P%.0d" is \\P itself, which holds folder A.
    const std::string model = "[A]\r\nFOLDER=\\P\\A\r\nMGR_FILE=A%02d.MGR\r\nEXTENTION=jpg\r\nDATA_FILE=A%04d.jpg\r\n"
                              + header + "[" + UserFolders() + "]\r\nFOLDER=\\P\\U\r\nMGR_FILE=U%02d.MGR\r\n" + header
                              + "USER_FOLDER=\\P%.0d\r\nUSER_MGR_FILE=F%02d.MGR\r\nUSER_" + header;
    auto modelDef = std::make_shared<CIniFile>();
    modelDef->Load(dir.WriteFile("MODEL.ini", model));
    const fs::path itemOfA = dir.WriteFile("card/P/A/A0000.jpg", "an item of A");
    FakeMainWindow window;
    AppState state;
    state.mainDlg = &window;
    state.modelDef = modelDef;
    ListCardRoots(state, {root});
    // The index -1 together with onUserFolderList puts the state on the list of user folders,
    // where a ticked row means a whole folder rather than one item.
    state.folderDef = std::make_shared<CFolderDef>(*modelDef, UserFolders(), root, -1);
    state.onUserFolderList = true;
    window.list.AppendRows({MakeListRow(0, "All", 0)});
    window.list.SetChecked(0, true);

    DeleteThread(state);

    // Removing \P whole would have taken A's items too. The refusal must come before the first
    // file is deleted, and it reaches the user both as a message and in the log.
    EXPECT_EQ(ReadFileBytes(itemOfA), "an item of A");
    EXPECT_EQ(window.list.RowCount(), 1);
    const std::string refusal = Text(SystemText::UserFolderHoldsOthers) + NativePathToCp932Lossy(root / "P");
    EXPECT_EQ(window.messages, (std::vector<std::string>{refusal}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{refusal}));
}
