#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/delete_items.h"
#include "ops/drives.h"
#include "ops/folder_tree.h"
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

std::vector<std::string> Subjects(const Outcome& outcome)
{
    std::vector<std::string> subjects;
    for (const ItemResult& item : outcome.items) {
        subjects.push_back(item.subject);
    }
    return subjects;
}

std::vector<int> TreeNumbers(const FolderTree& tree)
{
    std::vector<int> numbers;
    for (const UserFolder& folder : tree.userFolders) {
        numbers.push_back(folder.number);
    }
    return numbers;
}

// Folder B of a fixture card with six items and their data files, open in the list.
struct DeleteItemsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;
    const CFolderDef b = card.Folder("B");

    DeleteItemsTest()
    {
        ShowFixtureCard(state, card);
        card.WriteMgr(b, 0, {{0, "n0"}, {1, "n1"}, {2, "n2"}, {3, "n3"}, {4, "n4"}, {5, "n5"}});
        for (int number = 0; number < 6; ++number) {
            card.WriteDataFile(b, number);
        }
        BuildFolderTree(state);
        OpenFolder(state, ui, "B");
        state.freeBytes.reset();
    }

    std::vector<std::string> Names() const { return ColumnTexts(state.items, ItemColumn::Name); }

    // Puts the user folders Trip (0, holding a photo and nested folders) and Work (1) on the card and shows their list.
    void ShowUserFolderList()
    {
        const CFolderDef trip = card.Folder(UserFolders(), 0);
        card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {1, "Work"}});
        card.WriteMgr(trip, 0, {{0, "photo"}});
        card.WriteDataFile(trip, 0);
        fs::create_directories(trip.GetFolderPath() / "nested" / "deeper");
        std::ofstream(trip.GetFolderPath() / "nested" / "deep.txt") << "x";
        fs::create_directories(card.Folder(UserFolders(), 1).GetFolderPath());
        BuildFolderTree(state);
        OpenFolder(state, ui, UserFolders());
    }
};

} // namespace

TEST_F(DeleteItemsTest, ItemsGoFromTheBottomUpAndTheOthersKeepOrderAndChecks)
{
    state.items.SetChecked(3, true);
    fs::remove(b.GetDataFilePath("jpg", 2));
    fs::remove(b.GetDataFilePath("jpg", 5));

    const Outcome outcome = DeleteItems(state, ui, {2, 5});

    // Items 2 and 5 had no file: the log names their default paths, 5 first, and they go all the same.
    EXPECT_EQ(Names(), (std::vector<std::string>{"n0", "n1", "n3", "n4"}));
    EXPECT_EQ(state.items.CheckedNumbers(), (std::vector<int>{3}));
    EXPECT_TRUE(fs::exists(b.GetDataFilePath("jpg", 3)));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(b.GetDataFilePath("jpg", 5)),
                                                     DeleteFailedLine(b.GetDataFilePath("jpg", 2))}));
    EXPECT_EQ(Subjects(outcome), (std::vector<std::string>{"n5", "n2"}));
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_TRUE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
}

TEST_F(DeleteItemsTest, DataFilesThatExistAreDeleted)
{
    const Outcome outcome = DeleteItems(state, ui, {0, 4});

    EXPECT_FALSE(fs::exists(b.GetDataFilePath("jpg", 0)));
    EXPECT_FALSE(fs::exists(b.GetDataFilePath("jpg", 4)));
    EXPECT_TRUE(fs::exists(b.GetDataFilePath("jpg", 1)));
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DeleteItemsTest, WithoutAnItemNothingChanges)
{
    const Outcome outcome = DeleteItems(state, ui, {});

    EXPECT_EQ(state.items.Size(), 6u);
    EXPECT_TRUE(outcome.items.empty());
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
}

TEST_F(DeleteItemsTest, AnItemWhoseFileStaysKeepsItsPlaceAndCheckMarkAndIsNamedWithTheReason)
{
    // A folder under the data file's name cannot be deleted as a file, on any file system and by root too.
    const fs::path stuck = b.GetDataFilePath("jpg", 1);
    fs::remove(stuck);
    fs::create_directories(stuck / "inside");
    state.items.SetChecked(1, true);
    state.items.SetChecked(3, true);

    const Outcome outcome = DeleteItems(state, ui, state.items.CheckedNumbers());

    EXPECT_EQ(Names(), (std::vector<std::string>{"n0", "n1", "n2", "n4", "n5"}));
    EXPECT_EQ(state.items.CheckedNumbers(), (std::vector<int>{1}));
    EXPECT_TRUE(fs::is_directory(stuck / "inside"));
    EXPECT_TRUE(outcome.Failed());
    const std::string reason = SystemErrorReason(kFolderDeletedAsFileError);
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].subject, "n3");
    EXPECT_EQ(outcome.items[0].status, ItemStatus::Done);
    EXPECT_EQ(outcome.items[1].subject, "n1");
    EXPECT_EQ(outcome.items[1].status, ItemStatus::Failed);
    EXPECT_EQ(outcome.items[1].reason, reason);
    EXPECT_TRUE(outcome.items[1].listedInMessage);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::DeleteFailuresHeader) + "\nn1 : " + reason}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(stuck)}));
    EXPECT_TRUE(state.listChanged) << "item 3 went";
}

TEST_F(DeleteItemsTest, WhenNothingWentTheListIsUnchanged)
{
    const fs::path stuck = b.GetDataFilePath("jpg", 1);
    fs::remove(stuck);
    fs::create_directories(stuck / "inside");

    const Outcome outcome = DeleteItems(state, ui, {1});

    EXPECT_EQ(state.items.Size(), 6u);
    EXPECT_TRUE(outcome.Failed());
    EXPECT_FALSE(state.listChanged);
}

TEST_F(DeleteItemsTest, AUserFolderGoesWholeButNeverWhatALinkInItPointsTo)
{
    ShowUserFolderList();
    const fs::path tripFolder = card.Folder(UserFolders(), 0).GetFolderPath();
    const TempDir outside;
    const fs::path kept = outside.WriteFile("kept.txt", "not on the card");
    if (HoldsLinks(card.root())) {
        fs::create_directory_symlink(outside.path(), tripFolder / "nested" / "link");
    }
    ASSERT_EQ(TreeNumbers(state.tree), (std::vector<int>{0, 1}));

    const Outcome outcome = DeleteItems(state, ui, {0});

    EXPECT_FALSE(fs::exists(tripFolder));
    EXPECT_TRUE(fs::is_directory(card.Folder(UserFolders(), 1).GetFolderPath()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Work"}));
    EXPECT_EQ(ReadFileBytes(kept), "not on the card");
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{Text(SystemText::FolderRemovalTitle)}));
    EXPECT_EQ(Subjects(outcome), (std::vector<std::string>{"Trip"}));
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(log.Texts().empty());
    // The tree follows at once.
    EXPECT_EQ(TreeNumbers(state.tree), (std::vector<int>{1}));
    EXPECT_EQ(state.tree.selected, UserFolderList());
}

// A user folder that is itself a link, to another card folder here, goes
// as the link; the folder it points to keeps everything.
TEST_F(DeleteItemsTest, AUserFolderThatIsALinkGoesAsTheLinkAlone)
{
    if (!HoldsLinks(card.root())) {
        GTEST_SKIP() << "no symbolic links here";
    }
    ShowUserFolderList();
    const fs::path tripFolder = card.Folder(UserFolders(), 0).GetFolderPath();
    const fs::path workFolder = card.Folder(UserFolders(), 1).GetFolderPath();
    const fs::path kept = workFolder / "kept.txt";
    std::ofstream(kept) << "work";
    fs::remove_all(tripFolder);
    fs::create_directory_symlink(workFolder, tripFolder);

    const Outcome outcome = DeleteItems(state, ui, {0});

    EXPECT_FALSE(fs::exists(fs::symlink_status(tripFolder)));
    EXPECT_EQ(ReadFileBytes(kept), "work");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Work"}));
    EXPECT_FALSE(outcome.Failed());
}

TEST_F(DeleteItemsTest, ATreeSelectionOfADeletedUserFolderMovesToTheUserFolderList)
{
    ShowUserFolderList();
    state.tree.selected = FolderRef{UserFolders(), 0};

    DeleteItems(state, ui, {0});

    EXPECT_EQ(TreeNumbers(state.tree), (std::vector<int>{1}));
    EXPECT_EQ(state.tree.selected, UserFolderList());
}

TEST_F(DeleteItemsTest, ACancelledRemovalKeepsTheUserFolderAndSaysSo)
{
    ShowUserFolderList();
    ui.copyProgress = std::make_shared<RecordingCopyProgress>(0);

    const Outcome outcome = DeleteItems(state, ui, {0});

    EXPECT_TRUE(fs::exists(card.Folder(UserFolders(), 0).GetDataFilePath("jpg", 0)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Trip", "Work"}));
    EXPECT_EQ(TreeNumbers(state.tree), (std::vector<int>{0, 1}));
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].status, ItemStatus::Skipped);
    EXPECT_EQ(outcome.items[0].reason, Text(SystemText::DeleteCancelled));
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::DeleteFailuresHeader) + "\nTrip : "
                                                          + Text(SystemText::DeleteCancelled)}));
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(log.Texts().empty()) << "a cancel is the user's choice, not a failure";
}

TEST_F(DeleteItemsTest, InitialisingDeletesEveryFileAfterClearingTheMgrAttributes)
{
    // On a FAT card a read-only MGR file past the tenth would stop the deletion.
    for (int index = 0; index < 12; ++index) {
        card.WriteMgr(b, index, {{0, "x"}});
        ASSERT_TRUE(platform::MakeFileHidden(b.GetMgrFilePath(index)));
        MakeReadOnly(b.GetMgrFilePath(index));
    }
    state.listChanged = false;

    const Outcome outcome = InitFolder(state, ui);

    EXPECT_TRUE(state.items.Empty());
    EXPECT_TRUE(fs::is_empty(b.GetFolderPath()));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
}

TEST_F(DeleteItemsTest, InitialisingStopsAtASubfolderWithTwoLogLinesAndNamesIt)
{
    const fs::path subfolder = b.GetFolderPath() / "sub";
    fs::create_directories(subfolder / "inside");
    std::vector<fs::path> listed;
    for (const auto& entry : fs::directory_iterator(b.GetFolderPath())) {
        listed.push_back(entry.path());
    }
    const auto stop = std::find(listed.begin(), listed.end(), subfolder);

    const Outcome outcome = InitFolder(state, ui);

    for (auto entry = listed.begin(); entry != listed.end(); ++entry) {
        EXPECT_EQ(fs::exists(*entry), entry >= stop) << *entry;
    }
    const std::string reason = SystemErrorReason(kFolderDeletedAsFileError);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{DeleteFailedLine(subfolder), CleanLogText(reason)}));
    EXPECT_TRUE(outcome.Failed());
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].subject, NativePathToCp932Lossy(subfolder));
    EXPECT_EQ(outcome.items[0].status, ItemStatus::Failed);
    EXPECT_EQ(outcome.items[0].reason, reason);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::DeleteFailuresHeader) + "\n"
                                                          + NativePathToCp932Lossy(subfolder) + " : " + reason}));
    EXPECT_TRUE(state.items.Empty());
}

TEST_F(DeleteItemsTest, InitialisingStopsAtADataFileThatCannotBeDeleted)
{
    // The folder's only entry is a folder under a data file's name, so nothing is deleted before it.
    for (const auto& entry : fs::directory_iterator(b.GetFolderPath())) {
        fs::remove(entry.path());
    }
    const fs::path stuck = b.GetDataFilePath("jpg", 1);
    fs::create_directories(stuck / "inside");

    const Outcome outcome = InitFolder(state, ui);

    EXPECT_TRUE(fs::is_directory(stuck / "inside"));
    EXPECT_TRUE(outcome.Failed());
    ASSERT_EQ(outcome.items.size(), 1u);
    EXPECT_EQ(outcome.items[0].subject, NativePathToCp932Lossy(stuck));
    EXPECT_EQ(outcome.items[0].reason, SystemErrorReason(kFolderDeletedAsFileError));
}

TEST_F(DeleteItemsTest, WithoutAFolderInitialisingDeletesNothing)
{
    state.folderDef.reset();

    const Outcome outcome = InitFolder(state, ui);

    EXPECT_FALSE(fs::is_empty(b.GetFolderPath()));
    EXPECT_TRUE(fs::exists(b.GetDataFilePath("jpg", 0)));
    EXPECT_FALSE(outcome.Failed());
}

TEST(DeleteUserFolder, OneThatHoldsTheModelsFoldersIsKept)
{
    // Folder A is kept also when its own names are refused: it still lies inside the user folder.
    for (const char* mgrPatternOfA : {"A%02d.MGR", "A00%02d.jpg"}) {
        SCOPED_TRACE(mgrPatternOfA);
        LogCapture log;
        const TempDir dir;
        const fs::path root = dir.path() / "card";
        const std::string header = "MGR_HEADER=5146000000000000000000000000000000000000000000000000000000000001\r\n";
        // User folder 0 of "\\P%.0d" is \\P itself, which holds folder A.
        const std::string model = "[A]\r\nFOLDER=\\P\\A\r\nMGR_FILE=" + std::string(mgrPatternOfA)
                                  + "\r\nEXTENTION=jpg\r\nDATA_FILE=A%04d.jpg\r\n" + header + "[" + UserFolders()
                                  + "]\r\nFOLDER=\\P\\U\r\nMGR_FILE=U%02d.MGR\r\n" + header
                                  + "USER_FOLDER=\\P%.0d\r\nUSER_MGR_FILE=F%02d.MGR\r\nUSER_" + header;
        auto modelDef = std::make_shared<CIniFile>();
        modelDef->Load(dir.WriteFile("MODEL.ini", model));
        const fs::path itemOfA = dir.WriteFile("card/P/A/A0000.jpg", "an item of A");
        FakeInteraction ui;
        AppState state;
        state.modelDef = modelDef;
        ListCardRoots(state, {root});
        state.folderDef = std::make_shared<CFolderDef>(*modelDef, UserFolders(), root, -1);
        state.shown.folder = UserFolderList();
        state.items.Assign({{0, "All", {}, {}, false}});

        const Outcome outcome = DeleteItems(state, ui, {0});

        EXPECT_EQ(ReadFileBytes(itemOfA), "an item of A");
        EXPECT_EQ(state.items.Size(), 1u);
        const std::string refusal = Text(SystemText::UserFolderHoldsOthers) + NativePathToCp932Lossy(root / "P");
        EXPECT_TRUE(outcome.Failed());
        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].subject, "All");
        EXPECT_EQ(outcome.items[0].reason, refusal);
        EXPECT_EQ(outcome.messages,
                  (std::vector<std::string>{Text(SystemText::DeleteFailuresHeader) + "\nAll : " + refusal}));
        EXPECT_TRUE(ui.progressTitles.empty());
        std::vector<std::string> texts = log.Texts();
        std::erase(texts, Text(SystemText::MgrNamesOverlapDataNames) + "A");
        EXPECT_EQ(texts, (std::vector<std::string>{refusal}));
    }
}
