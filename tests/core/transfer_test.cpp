/*
 * Drives whole file drops against a temporary card and a fake window. Dropped paths are put in the
 * state, and the transfer collects the accepted files, gives them free item numbers, adds rows and
 * copies the data; tests then read back rows, card files, messages and log. The MGR files get the
 * new items only when the list is committed. Separate tests cover collecting files and splitting
 * their names, without a window.
 */
#include "backup_names.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_window.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/collect_files.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/list_row.h"
#include "ops/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// A card over which folder B (jpg only, B%04d.jpg) is open, and a PC folder to drop files from.
struct TransferTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeMainWindow window;
    AppState state;
    // The free space a transfer is told about. It keeps its default except in the test where the
    // files do not fit.
    CardSpace space;

    TransferTest()
    {
        ShowFixtureCard(state, window, card);
        BuildFolderTree(state);
        OpenFolder(state, window, "B");
    }

    CFolderDef folderB() const { return card.Folder("B"); }
    fs::path cardFile(int number) const { return folderB().GetDataFilePath("jpg", number); }

    void Drop(const std::vector<fs::path>& paths)
    {
        state.droppedPaths = paths;
        // The transfer is over when this returns, so tests can check results at once. The lambda
        // reads the space when it is called, so a test may set it any time before the drop.
        TransferThread(state, [this](const fs::path&) { return space; });
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }

    // Fills the list alone, with no data files on the card. Both ends are included: 0 to 9998
    // makes 9999 rows.
    void AddRows(int from, int to)
    {
        std::vector<RowTexts> rows;
        for (int number = from; number <= to; ++number) {
            rows.push_back(MakeListRow(number, "row", 0));
        }
        window.list.AppendRows(rows);
    }

    std::vector<fs::path> CardFolderEntries() const
    {
        std::vector<fs::path> names;
        std::error_code noFolderYet;
        // With the error code, a folder that does not exist yet gives an empty result instead of
        // an exception. The names are sorted afterwards because directory iteration has no fixed
        // order.
        for (const auto& entry : fs::directory_iterator(folderB().GetFolderPath(), noFolderYet)) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string LineFor(const fs::path& file, const std::string& reason)
{
    return NativePathToCp932Lossy(file) + " : " + reason;
}

} // namespace

TEST(CollectFiles, TakesAcceptedFilesAtAnyDepthInNameOrder)
{
    const FixtureCard card;
    const TempDir pc;
    pc.WriteFile("drop/b.jpg", "b");
    pc.WriteFile("drop/a/IMG_0010.jpg", "10");
    pc.WriteFile("drop/a/IMG_0002.jpg", "2");
    pc.WriteFile("drop/a/deep/er/z.jpg", "z");
    pc.WriteFile("drop/PHOTO.JPG", "P");
    pc.WriteFile("drop/noext", "refused: no extension");
    pc.WriteFile("drop/c.txt", "refused: folder B takes jpg only");
    pc.WriteFile("drop/dir.jpg/inner", "refused: the '.' is in the folder's name");
    // The link points back to a folder above itself. Following it would find the same files again,
    // while the expected list names each one once. File systems without links skip this part.
    if (HoldsLinks(pc.path())) {
        fs::create_directory_symlink(pc.path() / "drop", pc.path() / "drop/a/loop");
    }

    std::vector<fs::path> accepted;
    CollectFiles(pc.path() / "drop", card.Folder("B"), accepted);
    // Results are added to the same vector, so a path that does not exist must neither add an
    // entry nor disturb those already there.
    CollectFiles(pc.path() / "missing.jpg", card.Folder("B"), accepted);

    const fs::path drop = pc.path() / "drop";
    // Upper case sorts before lower case, which puts "PHOTO.JPG" ahead of folder "a" and the IMG
    // files ahead of "deep". The contents of "a" come before "b.jpg", so the order follows the
    // whole path.
    EXPECT_EQ(accepted, (std::vector<fs::path>{drop / "PHOTO.JPG", drop / "a/IMG_0002.jpg", drop / "a/IMG_0010.jpg",
                                               drop / "a/deep/er/z.jpg", drop / "b.jpg"}));
}

TEST(CollectFiles, TitleAndExtensionSplitAtTheNamesLastDot)
{
    const struct {
        const char* path;
        std::string title;
        std::string extension;
    } cases[] = {
        {"/pc/photos/a.b.JPG", "a.b", "jpg"},
        {"/pc/dir.x/noext", "noext", ""},
        {"/pc/.hidden", "", "hidden"},
        {"/pc/夏.Png", Cp932("夏"), "png"},
    };
    for (const auto& c : cases) {
        // A path built from char8_t is read as UTF-8 on every platform, whereas plain char would
        // be taken in the platform's own narrow encoding.
        EXPECT_EQ(FileTitleOf(fs::path(reinterpret_cast<const char8_t*>(c.path))), c.title) << c.path;
        EXPECT_EQ(LowerExtensionOf(fs::path(reinterpret_cast<const char8_t*>(c.path))), c.extension) << c.path;
    }
}

TEST_F(TransferTest, FilesFillTheGapsThenGoOnUpwardAndReachTheMgrFilesAtTheCommit)
{
    card.WriteMgr(folderB(), 0, {{0, "zero"}, {1, "one"}, {3, "three"}});
    // The fixture opened folder B before these MGR files were written, so the folder is read again
    // to get their rows into the list.
    ChangeFolder(state);
    const fs::path first = pc.WriteFile("sea.jpg", "first bytes");
    const fs::path second = pc.WriteFile("PHOTO.JPG", "second bytes");
    const std::time_t before = std::time(nullptr);

    Drop({first, pc.path() / "nothing-here.jpg", second});

    // Numbers 0, 1 and 3 are taken, so the first file gets 2 and the next one 4. The missing path
    // between them uses no number. New rows go at the end, so the list is not in number order.
    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"0", "1", "3", "2", "4"}));
    EXPECT_EQ(Column(ItemListControl::kNameColumn)[3], "sea");
    EXPECT_EQ(Column(ItemListControl::kNameColumn)[4], "PHOTO");
    const std::string date = Column(ItemListControl::kDateColumn)[3];
    // The clock may move on to the next second between the reading above and the transfer, so
    // either second is accepted.
    EXPECT_TRUE(date == FormatListDate(before) || date == FormatListDate(before + 1)) << date;
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "first bytes");
    EXPECT_EQ(ReadFileBytes(cardFile(4)), "second bytes");
    EXPECT_FALSE(fs::exists(folderB().GetFolderPath() / kCopyStagingFileName));
    EXPECT_TRUE(state.listChanged);
    EXPECT_NE(window.freeSpaceText, "unset");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.progressTitles, (std::vector<std::string>{Text(SystemText::TransferProgressTitle)}));
    // The two files hold 11 and 12 bytes; the missing path adds nothing to the total.
    EXPECT_EQ(window.copyProgress->totalBytes(), 23u);

    ASSERT_TRUE(CommitItemList(state));
    // The MGR file holds the items by slot number, so "sea" stands between "one" and "three"
    // although its row comes after both.
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0))),
              (FixtureCard::Slots{{0, "zero"}, {1, "one"}, {2, "sea"}, {3, "three"}, {4, "PHOTO"}}));
}

TEST_F(TransferTest, ADataFileWithoutARowIsNeverReplaced)
{
    const fs::path orphan = card.WriteDataFile(folderB(), 0);
    // Number 1 is held under another spelling of the extension, so the new file has to skip it as
    // well and takes 2. The temporary stream closes at the end of the statement, so the bytes are
    // on disk before the drop.
    std::ofstream(folderB().GetFolderPath() / "B0001.JPEG") << "the phone's own";
    const fs::path photo = pc.WriteFile("a.jpg", "new");

    Drop({photo});

    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ReadFileBytes(orphan), "data");
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "new");
}

TEST_F(TransferTest, AFileThatDoesNotArriveLosesItsRowAndIsNamedOnceAtTheEnd)
{
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    const fs::path c = pc.WriteFile("c.jpg", "c");
    // Something else takes the second file's name on the card while the copy runs.
    window.copyProgress->onFileStarted = [this](std::size_t index) {
        if (index == 1) {
            // A folder with something inside holds the name, so a file cannot be moved over it.
            fs::create_directories(cardFile(1) / "taken");
        }
    };

    Drop({a, b, c});

    // Numbers are given out before the copying, so the third file keeps 2 and the failed one
    // leaves a gap at 1.
    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "c");
    EXPECT_TRUE(fs::is_directory(cardFile(1)));
    EXPECT_FALSE(fs::exists(folderB().GetFolderPath() / kCopyStagingFileName));
    EXPECT_TRUE(state.listChanged);
    ASSERT_EQ(window.messages.size(), 1u);
    const std::string header = Text(SystemText::TransferFailuresHeader) + "\n";
    // A match at position 0 means the message begins with the header and the failed file's path.
    EXPECT_EQ(window.messages[0].rfind(header + NativePathToCp932Lossy(b) + " : ", 0), 0u) << window.messages[0];
    const std::string named = window.messages[0].substr(header.size());
    // The path stands at position 0 of this text, so a search from position 1 finds it only if it
    // is named a second time.
    EXPECT_EQ(named.find(NativePathToCp932Lossy(b), 1), std::string::npos) << "named once";
    for (const fs::path& arrived : {a, c}) {
        EXPECT_EQ(named.find(NativePathToCp932Lossy(arrived)), std::string::npos) << arrived;
    }
    EXPECT_EQ(log.Texts().back(), CleanLogText(Text(SystemText::TransferFailedLog) + named));
}

TEST_F(TransferTest, ACancelKeepsWhatArrivedAndTakesBackTheRest)
{
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    const fs::path c = pc.WriteFile("c.jpg", "c");
    // This progress cancels the run once the first file has arrived. It has to replace the
    // window's usual one before the drop.
    window.copyProgress = std::make_shared<RecordingCopyProgress>(2);
    const std::size_t logLines = log.Texts().size();

    Drop({a, b, c});

    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"0"}));
    // File 0 is all the folder holds, so neither a staging file nor part of a cancelled file is
    // left behind.
    EXPECT_EQ(CardFolderEntries(), (std::vector<fs::path>{cardFile(0).filename()}));
    EXPECT_TRUE(state.listChanged);
    const std::string& cancelled = Text(SystemText::CopyCancelled);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], Text(SystemText::TransferFailuresHeader) + "\n" + LineFor(b, cancelled) + "\n"
                                      + LineFor(c, cancelled));
    EXPECT_EQ(log.Texts().size(), logLines) << "a cancel is the user's choice, not a failure";
}

TEST_F(TransferTest, AFullFolderTakesNoMoreAndSaysSo)
{
    // Only number 9999 is still free, so the first file takes it and the second has none left,
    // giving 10000 rows in all.
    AddRows(0, 9998);
    const fs::path last = pc.WriteFile("last.jpg", "fits");
    const fs::path over = pc.WriteFile("over.jpg", "does not");

    Drop({last, over});

    EXPECT_EQ(Column(ItemListControl::kNumberColumn).back(), "9999");
    EXPECT_EQ(window.list.RowCount(), 10000);
    EXPECT_EQ(ReadFileBytes(cardFile(9999)), "fits");
    EXPECT_EQ(window.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                         + LineFor(over, Text(SystemText::FolderFull))}));
}

TEST_F(TransferTest, WhatDoesNotFitIsNotStartedNorRewritten)
{
    const fs::path a = pc.WriteFile("a.jpg", std::string(5000, 'A'));
    const fs::path b = pc.WriteFile("b.jpg", std::string(5000, 'A'));
    // An edit that would turn "A" into "B" is switched on, so the unchanged source below shows
    // that the space check comes before any rewriting.
    window.checks = {true, false};
    window.edits = {"A", "B"};
    // Two files of 5000 bytes take two clusters of 4096 each: 16384 bytes, 6384 more than there are.
    space = {10000, 4096};

    Drop({a, b});

    // 6384 bytes are far less than 0.1 MB, so the shown amount is rounded up; otherwise it would
    // read as zero.
    EXPECT_EQ(window.messages, (std::vector<std::string>{Cp932("miniSDカードの空き容量が足りないため、何も転送しませんでした。"
                                                               "あと0.1MBの空きが必要です。")}));
    EXPECT_EQ(window.list.RowCount(), 0);
    EXPECT_TRUE(CardFolderEntries().empty());
    EXPECT_EQ(ReadFileBytes(a), std::string(5000, 'A'));
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(window.progressTitles.empty());
}

TEST_F(TransferTest, RewrittenSourcesReachTheCardAndAFailedRewriteStaysBehind)
{
    const fs::path plain = pc.WriteFile("plain.jpg", "xxABCDxx");
    const fs::path stuck = pc.WriteFile("stuck.jpg", "ABCD");
    // With no backup name free, this source cannot be rewritten. It must stay unchanged on the PC
    // and must not reach the card in its old form.
    TakeAllBackupNames(stuck);
    window.checks = {true, true};
    window.edits = {"ABCD", "XY"};

    Drop({plain, stuck});

    // The new text is written over the start of the match: "XY" replaces "AB", "CD" stays, and the
    // file keeps its eight bytes. The backup holds the old content.
    EXPECT_EQ(ReadFileBytes(plain), "xxXYCDxx");
    EXPECT_EQ(ReadFileBytes(plain.string() + ".000"), "xxABCDxx");
    EXPECT_EQ(ReadFileBytes(cardFile(0)), "xxXYCDxx");
    EXPECT_EQ(ReadFileBytes(stuck), "ABCD");
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"plain"}));
    EXPECT_EQ(window.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                         + LineFor(stuck, Text(SystemText::BackupNamesUsedUp))}));
}

TEST_F(TransferTest, NothingAcceptedChangesNothingButTheFreeSpace)
{
    state.listChanged = false;
    // One file has the wrong extension and the other does not exist, so no progress is shown and
    // no message appears, yet the free space is still refreshed.
    Drop({pc.WriteFile("notes.txt", "B takes jpg only"), pc.path() / "gone.jpg"});

    EXPECT_EQ(window.list.RowCount(), 0);
    EXPECT_FALSE(state.listChanged);
    EXPECT_NE(window.freeSpaceText, "unset");
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(window.progressTitles.empty());
}

TEST_F(TransferTest, WithoutACardNothingMovesAndAMessageSaysWhy)
{
    // An empty list of roots takes the card away after folder B has been opened, so the transfer
    // has to notice this for itself.
    ListCardRoots(state, {});
    const fs::path photo = pc.WriteFile("a.jpg", "a");

    Drop({photo});

    EXPECT_EQ(window.messages, (std::vector<std::string>{Text(SystemText::NoCardForTransfer)}));
    EXPECT_EQ(window.list.RowCount(), 0);
    EXPECT_FALSE(fs::exists(cardFile(0)));
}

TEST_F(TransferTest, ANameOutsideCp932StillTransfers)
{
    // Hangul has no CP932 form; the row gets the replacement character, the user can rename it.
    const fs::path photo = pc.WriteFile(fs::path(u8"한국.jpg"), "kr");

    Drop({photo});

    EXPECT_EQ(ReadFileBytes(cardFile(0)), "kr");
    ASSERT_EQ(window.list.RowCount(), 1);
    // The row takes the same converted title that FileTitleOf gives, so characters without a CP932
    // form do not stop the copy or leave the name empty.
    EXPECT_EQ(Column(ItemListControl::kNameColumn)[0], FileTitleOf(photo));
    EXPECT_FALSE(Column(ItemListControl::kNameColumn)[0].empty());
}
