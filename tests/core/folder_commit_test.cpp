/*
 * Commits item rows to the MGR files of a fixture card folder through WriteFolderItems and checks
 * what gets replaced, what is copied to the PC first, and what is logged. The fixture writes one
 * item into each of two files, and MgrBackups decides when a copy of the folder is due. Unchanged
 * files stay as they are, a failed copy stops the replacement, and old copies are pruned down to a
 * limit. The tests tell copies apart by their bytes and by their sorted order.
 */
#include "card/card_items.h"
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copies lie two levels down: the backup root, a folder for the card folder, then the copy. The
// callers take back() as the newest, so names must sort in the order the copies were made. A root
// that does not exist yet gives an empty list.
std::vector<fs::path> CopyFolders(const fs::path& backups)
{
    std::vector<fs::path> copies;
    if (!fs::exists(backups)) {
        return copies;
    }
    for (const fs::directory_entry& cardFolder : fs::directory_iterator(backups)) {
        for (const fs::directory_entry& copy : fs::directory_iterator(cardFolder.path())) {
            copies.push_back(copy.path());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Without copy_options::overwrite_existing, which MinGW's library refuses for
// any two files of one drive (it takes them for the same file).
void ReplaceFile(const fs::path& from, const fs::path& to)
{
    fs::remove(to);
    fs::copy_file(from, to);
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, SystemText text)
{
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(Text(text)); });
    return found;
}

// Folder A of a fixture card with one item in each of its MGR files 0 and 1,
// and a place for copies on the PC.
struct FolderCommitTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    // Members are built in the order they are declared, so card must stay above folder, and pc
    // above backupRoot.
    CFolderDef folder = card.Folder("A");
    TempDir pc;
    fs::path backupRoot = pc.path() / "backups";

    FolderCommitTest()
    {
        card.WriteMgr(folder, 0, {{3, "three"}});
        // Slot 4 of file 1 is item 104, as a file covers 100 numbers: 1 * 100 + 4. WriteMgr and
        // SlotsInMgrBytes use slots, while item records use the full number.
        card.WriteMgr(folder, 1, {{4, "hundred four"}});
    }

    std::vector<ItemRecord> Records(const std::string& suffix) const
    {
        return {{3, "three" + suffix}, {104, "hundred four" + suffix}};
    }
};

} // namespace

// FAT finds a name whatever the case of its letters, and the phone may have
// written it in another case than the model definition.
TEST_F(FolderCommitTest, FilesNamedInAnotherCaseAreReadCopiedAndReplacedUnderTheirOwnNames)
{
    const fs::path upper = folder.GetMgrFilePath(1);
    const fs::path lower = upper.parent_path() / "amgr01.mgr";
    // On FAT a rename that changes only the case of letters changes nothing.
    fs::rename(upper, upper.parent_path() / "other.tmp");
    fs::rename(upper.parent_path() / "other.tmp", lower);
    std::vector<int> numbers;
    // Finding both numbers shows that the renamed file is read although the definition spells its
    // name in capitals.
    ReadCardItems(folder, IncompleteMgrFile::Skip, [&](CardItem&& item) { numbers.push_back(item.number); });
    EXPECT_EQ(numbers, (std::vector<int>{3, 104}));
    const std::string old = ReadFileBytes(lower);
    MgrBackups backups(backupRoot);

    EXPECT_TRUE(WriteFolderItems(folder, Records(" new"), {0, 1}, backups).written);

    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(lower)), (FixtureCard::Slots{{4, "hundred four new"}}));
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.GetFolderPath())) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    // Comparing the whole listing also shows that no AMGR01.MGR was added beside the lower-case
    // file and that no staging file remains.
    EXPECT_EQ(names, (std::vector<fs::path>{"AMGR00.MGR", "amgr01.mgr"}));
    EXPECT_EQ(ReadFileBytes(CopyFolders(backupRoot).front() / "amgr01.mgr"), old);
}

TEST_F(FolderCommitTest, AFileThatAlreadyHoldsTheRowsIsLeftUntouched)
{
    MgrBackups backups(backupRoot);
    // Equal bytes could not tell an untouched file from one rewritten with the same content, so
    // the test holds on to the files themselves and asks whether they are still in place.
    const HeldFile zero(folder.GetMgrFilePath(0));
    const HeldFile one(folder.GetMgrFilePath(1));

    const FolderCommitResult result = WriteFolderItems(folder, {{3, "three"}, {104, "changed"}}, {0, 1}, backups);

    EXPECT_TRUE(result.written);
    // File 0 is reported as well: the set names the files that have records, not those that were
    // replaced.
    EXPECT_EQ(result.filesWithRecords, (std::set<int>{0, 1}));
    EXPECT_TRUE(zero.IsStillAt(folder.GetMgrFilePath(0)));
    EXPECT_FALSE(one.IsStillAt(folder.GetMgrFilePath(1)));
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(1))), (FixtureCard::Slots{{4, "changed"}}));
}

TEST_F(FolderCommitTest, AStagingFileLeftByACrashGoesWithTheNextCommitThatChangesNothing)
{
    MgrBackups backups(backupRoot);
    const fs::path staging = folder.GetFolderPath() / kMgrStagingFileName;
    // The leftover is made on the PC and copied over, because TempDir writes below its own folder
    // and the staging file belongs in the card folder.
    pc.WriteFile("leftover", std::string(5000, 'x'));
    fs::copy_file(pc.path() / "leftover", staging);
    const std::string zero = ReadFileBytes(folder.GetMgrFilePath(0));

    EXPECT_TRUE(WriteFolderItems(folder, {{3, "three"}, {104, "hundred four"}}, {0, 1}, backups).written);

    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(ReadFileBytes(folder.GetMgrFilePath(0)), zero);
    // A copy is due before a replacement, and here nothing is replaced.
    EXPECT_TRUE(CopyFolders(backupRoot).empty());
}

TEST_F(FolderCommitTest, TheFolderIsCopiedBeforeItsFirstReplacementOnly)
{
    MgrBackups backups(backupRoot);
    const std::string zero = ReadFileBytes(folder.GetMgrFilePath(0));
    const std::string one = ReadFileBytes(folder.GetMgrFilePath(1));

    EXPECT_TRUE(WriteFolderItems(folder, Records(" new"), {0, 1}, backups).written);
    // Uses the same MgrBackups object, which has already copied this folder. A second copy would
    // hold the " new" rows instead of the original bytes.
    EXPECT_TRUE(WriteFolderItems(folder, Records(" newer"), {0, 1}, backups).written);

    const std::vector<fs::path> copies = CopyFolders(backupRoot);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFileBytes(copies[0] / folder.GetMgrFilePath(0).filename()), zero);
    EXPECT_EQ(ReadFileBytes(copies[0] / folder.GetMgrFilePath(1).filename()), one);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::MgrBackupMade)
                                                     + NativePathToCp932Lossy(copies[0])}));
    // Shows that the second commit did write, so the single copy is not due to a skipped commit.
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(0))), (FixtureCard::Slots{{3, "three newer"}}));
}

// A damaged file is not listed, so its entries are not among the rows that replace it.
TEST_F(FolderCommitTest, AFileThatIsNotWholeIsCopiedEveryTimeBeforeItIsReplaced)
{
    MgrBackups backups(backupRoot);
    ASSERT_TRUE(WriteFolderItems(folder, Records(" new"), {0, 1}, backups).written);
    for (const std::size_t damagedSize : {std::size_t{9631}, std::size_t{0}}) {
        // Each round cuts down the file that the previous commit made whole again. A size of 0
        // covers a file that exists but is empty.
        const std::string damaged = ReadFileBytes(folder.GetMgrFilePath(1)).substr(0, damagedSize);
        pc.WriteFile("damaged", damaged);
        ReplaceFile(pc.path() / "damaged", folder.GetMgrFilePath(1));

        EXPECT_TRUE(WriteFolderItems(folder, Records(" again"), {0, 1}, backups).written);

        EXPECT_EQ(ReadFileBytes(CopyFolders(backupRoot).back() / folder.GetMgrFilePath(1).filename()), damaged);
    }
    // One copy from the first commit and one for each of the two damaged files.
    EXPECT_EQ(CopyFolders(backupRoot).size(), 3u);
}

TEST_F(FolderCommitTest, OnlyTheNewestCopiesOfAFolderAreKept)
{
    // The limit is two copies. The texts written below are no whole MGR files, so each commit
    // makes a copy, and the third pushes out "first".
    MgrBackups backups(backupRoot, 2);
    for (const char* damage : {"first", "second", "third"}) {
        pc.WriteFile("damaged", damage);
        ReplaceFile(pc.path() / "damaged", folder.GetMgrFilePath(0));
        EXPECT_TRUE(WriteFolderItems(folder, Records(damage), {0, 1}, backups).written);
    }

    const std::vector<fs::path> copies = CopyFolders(backupRoot);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadFileBytes(copies[0] / folder.GetMgrFilePath(0).filename()), "second");
    EXPECT_EQ(ReadFileBytes(copies[1] / folder.GetMgrFilePath(0).filename()), "third");
}

// Many damaged files in one second: each copy must outlive its own pruning.
TEST_F(FolderCommitTest, TheCopyJustMadeIsNeverTheOnePruned)
{
    MgrBackups backups(backupRoot, 2);
    for (int version = 0; version < 5; ++version) {
        card.WriteMgr(folder, 0, {{1, "v" + std::to_string(version)}});
        // Called directly, without a commit, so that five copies follow each other as fast as
        // possible. Names made within the same second must still sort in the order of making, or
        // back() below would hold an older version.
        ASSERT_TRUE(backups.BeforeReplacing(folder, true));
        const std::vector<fs::path> copies = CopyFolders(backupRoot);
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(copies.back() / folder.GetMgrFilePath(0).filename())),
                  (FixtureCard::Slots{{1, "v" + std::to_string(version)}}));
    }
    EXPECT_EQ(CopyFolders(backupRoot).size(), 2u);
}

TEST_F(FolderCommitTest, WithoutACopyNothingIsReplaced)
{
    // A plain file takes the name of the backup root, so no folder can be made there and every
    // copy fails.
    pc.WriteFile("backups", "a file where the copies' folder belongs");
    MgrBackups backups(backupRoot);
    const std::string zero = ReadFileBytes(folder.GetMgrFilePath(0));

    const FolderCommitResult result = WriteFolderItems(folder, Records(" new"), {0, 1}, backups);

    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.filesWithRecords, (std::set<int>{0, 1}));
    EXPECT_EQ(ReadFileBytes(folder.GetMgrFilePath(0)), zero);
    // Two lines, one for each file that was to be replaced: a failed copy is not remembered as
    // made, so the second file asks for one again.
    EXPECT_EQ(LinesStartingWith(log.Texts(), SystemText::MgrBackupFailed),
              (std::vector<std::string>(2, Text(SystemText::MgrBackupFailed)
                                               + NativePathToCp932Lossy(folder.GetFolderPath()))));
}

TEST_F(FolderCommitTest, AFolderWithoutUsableMgrPathsIsSkippedWithALogLine)
{
    // In turn: no MGR_FILE at all, a pattern that takes a string instead of a number, and a folder
    // that leads off the card.
    const std::vector<std::string> modelTexts = {
        "[X]\r\nFOLDER=\\X\r\nMGR_HEADER=5146000000000000000000000000000000000000000000000000000000000001\r\n",
        "[X]\r\nFOLDER=\\X\r\nMGR_FILE=%s.MGR\r\n",
        "[X]\r\nFOLDER=\\..\\X\r\nMGR_FILE=X%02d.MGR\r\n",
    };
    for (const std::string& modelText : modelTexts) {
        SCOPED_TRACE(modelText);
        CIniFile model;
        model.Parse(modelText);
        const CFolderDef unusable(model, "X", card.root(), -1);
        MgrBackups backups(backupRoot);
        const fs::path before = fs::current_path();
        // A file name joined to an empty path would be relative, so the current folder is set to
        // an empty one where a stray file would show up.
        fs::current_path(pc.path());

        const FolderCommitResult result = WriteFolderItems(unusable, {{1, "one"}}, {}, backups);

        fs::current_path(before);
        EXPECT_FALSE(result.written);
        // Making the definition can log lines of its own, such as the one for a missing header, so
        // just the last line is compared.
        EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrPathUnusable) + "X");
        EXPECT_TRUE(fs::is_empty(pc.path()));
        EXPECT_FALSE(fs::exists(card.root() / "X"));
    }
}
