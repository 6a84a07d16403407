/*
 * Runs transfers from a PC folder to a fixture card and compares what they leave behind: the item
 * list in the state, the data and MGR files on the card, the outcome with its messages, and the
 * log. A few tests call the helpers that collect and name files directly; the others open folder B
 * and go through Drop, which hands the transfer a made-up free space and a filter over the MGR
 * writes, so a full card or a broken write can be staged. Options, space and filter must be set
 * before Drop, which replaces the last outcome. An item's number names its data file and selects
 * its MGR file, a hundred items to each.
 */
#include "backup_names.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/file_copier.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "failing_stream.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "outcome_subjects.h"
#include "ops/app_state.h"
#include "ops/collect_files.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/item_texts.h"
#include "ops/refused_drops.h"
#include "ops/transfer.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>

#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string Cp932(std::string_view utf8)
{
    // value() throws for text that has no CP932 form, so a bad literal stops the test instead of
    // being compared in a changed form.
    return Utf8ToCp932(utf8).value();
}

// A card over which folder B (jpg only, B%04d.jpg) is open, and a PC folder to drop files from.
struct TransferTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeInteraction ui;
    AppState state;
    CardSpace space;
    // Sees each stream an MGR file is written to and may return another one that fails; empty, it
    // leaves the writes alone.
    StreamFilter mgrFilter;
    TransferOptions options;
    Outcome outcome;

    TransferTest()
    {
        ShowFixtureCard(state, card);
        BuildFolderTree(state);
        OpenFolder(state, ui, "B");
    }

    // Asks the card, not the state, so the paths stay those of the fixture's B even where a test
    // puts another definition into the state.
    CFolderDef folderB() const { return card.Folder("B"); }
    fs::path cardFile(int number) const { return folderB().GetDataFilePath("jpg", number); }

    void Drop(const std::vector<fs::path>& paths)
    {
        // The space is read when the transfer asks for it, and the same answer is given for any
        // path.
        outcome = TransferFiles(state, ui, paths, options,
                                TransferVolume{[this](const fs::path&) { return space; }, mgrFilter});
    }

    std::vector<std::string> Names() const { return ColumnTexts(state.items, ItemColumn::Name); }

    // Both ends are included. The items exist in the list alone: no data file or MGR file is
    // written for them.
    void AddItems(int from, int to)
    {
        std::vector<FolderItem> items;
        for (int number = from; number <= to; ++number) {
            items.push_back({number, "item", {}, {}, false});
        }
        state.items.Append(std::move(items));
    }

    std::vector<std::string> Subjects(ItemStatus status) const { return OutcomeSubjects(outcome, status); }

    // Lists MGR files and leftovers too, so an exact comparison also shows a staging file that was
    // not removed. A folder that does not exist gives an empty list.
    std::vector<fs::path> CardFolderEntries() const
    {
        std::vector<fs::path> names;
        std::error_code noFolderYet;
        for (const auto& entry : fs::directory_iterator(folderB().GetFolderPath(), noFolderYet)) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One line of the failure message; the log gets the same text behind a prefix of its own.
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
    if (HoldsLinks(pc.path())) {
        // The link points back to the folder being searched. A search that followed it would never
        // come to an end; here it adds nothing to either list.
        fs::create_directory_symlink(pc.path() / "drop", pc.path() / "drop/a/loop");
    }

    // An output that both calls share: the second, for a missing path, must neither add to it nor
    // clear it.
    std::vector<fs::path> accepted;
    const CollectedFiles found = CollectFiles(pc.path() / "drop", card.Folder("B"), accepted);
    const CollectedFiles missing = CollectFiles(pc.path() / "missing.jpg", card.Folder("B"), accepted);

    const fs::path drop = pc.path() / "drop";
    // The order goes by character value, so capitals come before small letters: PHOTO.JPG before
    // a, and within a the IMG files before deep.
    EXPECT_EQ(accepted, (std::vector<fs::path>{drop / "PHOTO.JPG", drop / "a/IMG_0002.jpg", drop / "a/IMG_0010.jpg",
                                               drop / "a/deep/er/z.jpg", drop / "b.jpg"}));
    EXPECT_EQ(found.refused, (std::vector<fs::path>{drop / "c.txt", drop / "dir.jpg/inner", drop / "noext"}));
    EXPECT_TRUE(missing.refused.empty());
}

TEST(ShownName, ControlCharactersBecomeTheReplacementCharacterAndTheRestStays)
{
    const std::string mark = Cp932("〓");
    // Each control character is replaced by one mark and the printable rest is kept: in the third
    // case ESC, tab and 0x7F become marks, while the [2J after ESC stays as text.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {Cp932("夏の海.jpg"), Cp932("夏の海.jpg")},
        {"line\nbreak", "line" + mark + "break"},
        {std::string("\x1b[2Jtab\there\x7f"), mark + "[2Jtab" + mark + "here" + mark},
        // 0x5C and 0x7C are the second bytes of these characters, not separators or controls.
        {Cp932("表ポ"), Cp932("表ポ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
    }
}

TEST(CollectFiles, TitleAndExtensionSplitAtTheNamesLastDot)
{
    // Only a dot in the last part of the path counts, so dir.x gives noext no extension. The
    // extension is lowered and the title keeps its case. A leading dot counts as well: .hidden has
    // an empty title, where std::filesystem would call the whole name the stem.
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
        // As char8_t the bytes are read as UTF-8 on every platform; a plain char path would go
        // through the code page on Windows.
        EXPECT_EQ(FileTitleOf(fs::path(reinterpret_cast<const char8_t*>(c.path))), c.title) << c.path;
        EXPECT_EQ(LowerExtensionOf(fs::path(reinterpret_cast<const char8_t*>(c.path))), c.extension) << c.path;
    }
}

// New files take the lowest free numbers, and the MGR file is already written when the drop
// returns.
TEST_F(TransferTest, FilesFillTheGapsThenGoOnUpwardAndReachTheMgrFilesAtOnce)
{
    // Leaves number 2 as a gap below 3. The folder is then opened again, since the list in the
    // state was read before this file existed.
    card.WriteMgr(folderB(), 0, {{0, "zero"}, {1, "one"}, {3, "three"}});
    OpenFolder(state, ui, "B");
    const fs::path first = pc.WriteFile("sea.jpg", "first bytes");
    const fs::path second = pc.WriteFile("PHOTO.JPG", "second bytes");
    const fs::path nothing = pc.path() / "nothing-here.jpg";
    // Cleared so that the check below can tell that the drop filled it in again.
    state.freeBytes.reset();
    const std::time_t before = std::time(nullptr);

    Drop({first, nothing, second});

    const std::time_t after = std::time(nullptr);
    // The list keeps the order of arrival, not of number: sea fills the gap at 2 and PHOTO goes on
    // at 4, both behind the items that were there.
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 1, 3, 2, 4}));
    EXPECT_EQ(Names()[3], "sea");
    EXPECT_EQ(Names()[4], "PHOTO");
    const FolderItem& sea = *state.items.Find(2);
    EXPECT_EQ(sea.dataFile.Path(), cardFile(2));
    EXPECT_FALSE(sea.checked);
    // The list shows the moment of the transfer.
    EXPECT_GE(sea.times.lastWrite, before);
    EXPECT_LE(sea.times.lastWrite, after);
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "first bytes");
    EXPECT_EQ(ReadFileBytes(cardFile(4)), "second bytes");
    EXPECT_FALSE(fs::exists(folderB().GetFolderPath() / kCopyStagingFileName));
    // Nothing is left to write, because the drop has committed the list itself.
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(Subjects(ItemStatus::Done),
              (std::vector<std::string>{NativePathToCp932Lossy(first), NativePathToCp932Lossy(second)}));
    // A path that brings nothing is skipped by name, without a message.
    EXPECT_EQ(Subjects(ItemStatus::Skipped), (std::vector<std::string>{NativePathToCp932Lossy(nothing)}));
    EXPECT_TRUE(Subjects(ItemStatus::Failed).empty());
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{Text(SystemText::TransferProgressTitle)}));
    // 11 bytes of the first file and 12 of the second; the missing path adds nothing.
    EXPECT_EQ(ui.copyProgress->totalBytes(), 23u);
    // The MGR file holds the entries by number, unlike the list above.
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0))),
              (FixtureCard::Slots{{0, "zero"}, {1, "one"}, {2, "sea"}, {3, "three"}, {4, "PHOTO"}}));
}

// A number is free only if neither the list nor a file on the card uses it.
TEST_F(TransferTest, ADataFileWithoutAnItemIsNeverReplaced)
{
    const fs::path orphan = card.WriteDataFile(folderB(), 0);
    // Not the name B0001.jpg that the folder would give, yet it blocks number 1 as well, so the
    // new file becomes item 2.
    std::ofstream(folderB().GetFolderPath() / "B0001.JPEG") << "the phone's own";
    const fs::path photo = pc.WriteFile("a.jpg", "new");

    Drop({photo});

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{2}));
    EXPECT_EQ(ReadFileBytes(orphan), "data");
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "new");
    EXPECT_FALSE(outcome.Failed());
}

TEST_F(TransferTest, AFileThatDoesNotArriveGetsNoItemAndIsNamedOnceAtTheEnd)
{
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    const fs::path c = pc.WriteFile("c.jpg", "c");
    // Something else takes the second file's name on the card while the copy runs.
    ui.copyProgress->onFileStarted = [this](std::size_t index) {
        if (index == 1) {
            // A folder with something in it now stands where b is to go, so the copied file cannot
            // take that name.
            fs::create_directories(cardFile(1) / "taken");
        }
    };

    Drop({a, b, c});

    // Numbers are planned before the copy starts: c keeps 2, and 1 stays a gap.
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ReadFileBytes(cardFile(2)), "c");
    EXPECT_TRUE(fs::is_directory(cardFile(1)));
    EXPECT_FALSE(fs::exists(folderB().GetFolderPath() / kCopyStagingFileName));
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0))), (FixtureCard::Slots{{0, "a"}, {2, "c"}}));
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(Subjects(ItemStatus::Failed), (std::vector<std::string>{NativePathToCp932Lossy(b)}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    const std::string header = Text(SystemText::TransferFailuresHeader) + "\n";
    // rfind from position 0 tests for a prefix. The reason behind it comes from the system and
    // differs by platform, so it is not compared.
    EXPECT_EQ(outcome.messages[0].rfind(header + NativePathToCp932Lossy(b) + " : ", 0), 0u) << outcome.messages[0];
    const std::string named = outcome.messages[0].substr(header.size());
    // The search starts at 1 to pass over the name that the text begins with.
    EXPECT_EQ(named.find(NativePathToCp932Lossy(b), 1), std::string::npos) << "named once";
    for (const fs::path& arrived : {a, c}) {
        EXPECT_EQ(named.find(NativePathToCp932Lossy(arrived)), std::string::npos) << arrived;
    }
    EXPECT_EQ(log.Texts().back(), CleanLogText(Text(SystemText::TransferFailedLog) + named));
}

// A source that cannot be read (a FIFO, a file without read permission, a
// folder that cannot be listed) is named with its reason and logged, and the
// FIFO is never waited on; a card
// folder that takes no file is named itself in the reason, so the user looks
// at the card, not at the file on the PC.
TEST_F(TransferTest, ASourceThatCannotBeReadAndACardFolderThatTakesNoFileAreNamed)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs, and Wine keeps no read permission";
#else
    if (!HoldsFifos(pc.path())) {
        GTEST_SKIP() << "no FIFOs and no file modes on this file system (FAT)";
    }
    // Permission bits do not hold back root, so the files below would be readable in a privileged
    // run.
    RUN_UNPRIVILEGED_OR_SKIP();
    const fs::path pipe = pc.path() / "pipe.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path secret = pc.WriteFile("secret.jpg", "secret");
    fs::permissions(secret, fs::perms::none);
    const fs::path good = pc.WriteFile("good.jpg", "good");
    // The file is written first, since nothing could be put into the folder once its permissions
    // are gone.
    const fs::path closed = pc.WriteFile("closed/inside.jpg", "inside").parent_path();
    fs::permissions(closed, fs::perms::none);

    Drop({closed, pipe, secret, good});

    // Given back before the first check, so that the temporary folder can be removed however the
    // test ends.
    fs::permissions(closed, fs::perms::owner_all);
    // The unreadable file had the first free number planned for it.
    EXPECT_EQ(state.items.Numbers(), std::vector<int>{1});
    // The folder and the FIFO come first in the message; secret.jpg got as far as having a number
    // planned and failed later.
    const std::vector<std::string> lines = {NativePathToCp932Lossy(closed) + " : " + SystemErrorReason(EACCES),
                                            NativePathToCp932Lossy(pipe) + " : " + Text(SystemText::RefusedFifo),
                                            NativePathToCp932Lossy(secret) + " : " + SystemErrorReason(EACCES)};
    EXPECT_EQ(outcome.messages, std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n" + lines[0] +
                                                         "\n" + lines[1] + "\n" + lines[2]});
    EXPECT_TRUE(Subjects(ItemStatus::Skipped).empty());
    const std::vector<std::string> texts = log.Texts();
    // Each failure has a log entry of its own, although the user gets them in one message.
    for (const std::string& line : lines) {
        const std::string logged = CleanLogText(Text(SystemText::TransferFailedLog) + line);
        EXPECT_NE(std::find(texts.begin(), texts.end(), logged), texts.end()) << line;
    }

    // Where a folder's write permission has no effect the second half cannot be staged, so the
    // test ends with the first half checked.
    if (!KeepsFolderWritePermission(pc.path())) {
        return;
    }
    const fs::path cardFolder = folderB().GetFolderPath();
    // Without the write bit the folder can still be listed and entered, but no file can be created
    // in it.
    fs::permissions(cardFolder, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path late = pc.WriteFile("late.jpg", "late");

    Drop({late});

    fs::permissions(cardFolder, fs::perms::owner_all);
    // The reason holds two parts: the text about the folder with the folder's path, then the
    // system's own reason.
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n" + NativePathToCp932Lossy(late) +
                                       " : " + Text(SystemText::FolderNotWritable) +
                                       NativePathToCp932Lossy(cardFolder) + " : " + SystemErrorReason(EACCES)});
#endif
}

TEST_F(TransferTest, ACancelKeepsWhatArrivedAndTakesBackTheRest)
{
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    const fs::path c = pc.WriteFile("c.jpg", "c");
    // This recorder lets a arrive and cancels before b does.
    ui.copyProgress = std::make_shared<RecordingCopyProgress>(2);
    const std::size_t logLines = log.Texts().size();

    Drop({a, b, c});

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0}));
    // Just the data file and the MGR file: neither a part of b nor the staging file is left on the
    // card.
    EXPECT_EQ(CardFolderEntries(),
              (std::vector<fs::path>{cardFile(0).filename(), folderB().GetMgrFilePath(0).filename()}));
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0))), (FixtureCard::Slots{{0, "a"}}));
    const std::string& cancelled = Text(SystemText::CopyCancelled);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                          + LineFor(b, cancelled) + "\n" + LineFor(c, cancelled)}));
    EXPECT_EQ(Subjects(ItemStatus::Skipped),
              (std::vector<std::string>{NativePathToCp932Lossy(b), NativePathToCp932Lossy(c)}));
    EXPECT_EQ(log.Texts().size(), logLines) << "a cancel is the user's choice, not a failure";
}

TEST_F(TransferTest, AFullFolderTakesNoMoreAndSaysSo)
{
    // Leaves a single free number, 9999, the last that four digits can name.
    AddItems(0, 9998);
    const fs::path last = pc.WriteFile("last.jpg", "fits");
    const fs::path over = pc.WriteFile("over.jpg", "does not");

    Drop({last, over});

    EXPECT_EQ(state.items.Numbers().back(), 9999);
    EXPECT_EQ(state.items.Size(), 10000u);
    EXPECT_EQ(ReadFileBytes(cardFile(9999)), "fits");
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                          + LineFor(over, Text(SystemText::FolderFull))}));
    // A file for which no number is left counts as failed, while one the user cancelled counts as
    // skipped.
    EXPECT_EQ(Subjects(ItemStatus::Failed), (std::vector<std::string>{NativePathToCp932Lossy(over)}));
}

TEST_F(TransferTest, WhatDoesNotFitIsNotStartedNorRewritten)
{
    const fs::path a = pc.WriteFile("a.jpg", std::string(5000, 'A'));
    // As long as a.jpg but with another last byte, so it is not dropped as a duplicate and the
    // room for both is counted.
    const fs::path b = pc.WriteFile("b.jpg", std::string(4999, 'A') + "C");
    // The rewrite would change a.jpg visibly, so its unchanged bytes below show that the room is
    // checked before any source is touched.
    options = {true, false, "A", "B"};
    // Two files of 5000 bytes take two clusters of 4096 each: 16384 bytes, 6384 more than there are.
    space = {10000, 4096};

    Drop({a, b});

    EXPECT_TRUE(outcome.refused);
    // The missing room is far below 0.1MB and is shown rounded up, never as 0.0MB.
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Cp932("miniSDカードの空き容量が足りないため、何も転送しませんでした。"
                                                                "あと0.1MBの空きが必要です。")}));
    EXPECT_TRUE(state.items.Empty());
    EXPECT_TRUE(CardFolderEntries().empty());
    EXPECT_EQ(ReadFileBytes(a), std::string(5000, 'A'));
    EXPECT_FALSE(state.listChanged);
    // The refusal comes before a progress is opened.
    EXPECT_TRUE(ui.progressTitles.empty());
}

// The commit after the copy needs room too: an MGR file the card lacks takes
// its clusters for good, one it replaces takes them for its staging file
// until the rename. One picture of 1000 bytes goes to folder B holding
// `items` items; without items B has no MGR file yet.
TEST_F(TransferTest, TheRoomCountsTheMgrFilesTheCommitWrites)
{
    // Each pair stands one byte to either side of the limit. The picture's 1000 bytes take one
    // cluster of 4096 and the MGR file three, so 4 x 4096 = 16384 fits and 16383 does not. With
    // 512 it is 2 + 19 = 21 clusters, 10752 bytes; with 32768 one cluster each, 65536 bytes.
    const struct {
        int items;
        std::uint32_t cluster;
        std::uint64_t freeBytes;
        bool fits;
    } cases[] = {
        {0, 4096, 16384, true},  // the picture's cluster and 3 for the new BMGR00.MGR
        {0, 4096, 16383, false},
        {0, 4096, 4096, false},  // room for the picture alone
        {3, 4096, 16384, true},  // the picture and the staging file that replaces BMGR00.MGR
        {3, 4096, 16383, false},
        {100, 4096, 16384, true}, // item 100 starts BMGR01.MGR; the full BMGR00.MGR is not written
        {100, 4096, 16383, false},
        {0, 512, 10752, true},   // 2 clusters for the picture, 19 for the MGR file
        {0, 512, 10751, false},
        {3, 32768, 65536, true},
        {3, 32768, 65535, false},
    };
    const fs::path photo = pc.WriteFile("a.jpg", std::string(1000, 'a'));
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.items) + " items, cluster " + std::to_string(c.cluster) + ", "
                                + std::to_string(c.freeBytes) + " free";
        // The same photo is dropped in each case, so a copy left by the case before would make it
        // a duplicate.
        fs::remove_all(folderB().GetFolderPath());
        fs::create_directory(folderB().GetFolderPath());
        FixtureCard::Slots slots;
        for (int number = 0; number < c.items; ++number) {
            slots.push_back({number, "item"});
        }
        if (!slots.empty()) {
            // File 0 is enough for the largest case: 100 items have the numbers 0 to 99.
            card.WriteMgr(folderB(), 0, slots);
        }
        OpenFolder(state, ui, "B");
        space = {c.freeBytes, c.cluster};

        Drop({photo});

        EXPECT_EQ(outcome.refused, !c.fits) << label;
        // The items run from 0 without gaps, so their count is the number the photo would get.
        EXPECT_EQ(fs::exists(cardFile(c.items)), c.fits) << label;
        EXPECT_EQ(state.items.Size(), static_cast<std::size_t>(c.items + (c.fits ? 1 : 0))) << label;
    }
}

// The card fills up under the commit: every MGR write stops after 100 bytes.
TEST_F(TransferTest, AFileWhoseEntryCannotBeWrittenLeavesTheCardAgain)
{
    card.WriteMgr(folderB(), 0, {{0, "zero"}});
    card.WriteDataFile(folderB(), 0);
    OpenFolder(state, ui, "B");
    const fs::path mgr = folderB().GetMgrFilePath(0);
    const std::string mgrBefore = ReadFileBytes(mgr);
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    // Set after the card is prepared and the folder is opened, so it meets only the writes of the
    // drop.
    mgrFilter = FailAfter(100);

    Drop({a, b});

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0}));
    // Both copies are gone again, and so is the unfinished staging file of the MGR write.
    EXPECT_EQ(CardFolderEntries(), (std::vector<fs::path>{cardFile(0).filename(), mgr.filename()}));
    // The old file stays whole because the new one is written beside it and takes its place only
    // when complete.
    EXPECT_EQ(ReadFileBytes(mgr), mgrBefore);
    EXPECT_TRUE(Subjects(ItemStatus::Done).empty());
    EXPECT_EQ(Subjects(ItemStatus::Failed),
              (std::vector<std::string>{NativePathToCp932Lossy(a), NativePathToCp932Lossy(b)}));
    const std::string& takenBack = Text(SystemText::TransferTakenBack);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                          + LineFor(a, takenBack) + "\n" + LineFor(b, takenBack)}));
    // Searched rather than compared with the last entry, since the failed write may log lines of
    // its own.
    const std::vector<std::string> lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        CleanLogText(Text(SystemText::TransferFailedLog) + LineFor(b, takenBack))),
              lines.end());
}

// BMGR00.MGR is written, then the card is full: the item it registers stays.
TEST_F(TransferTest, WhatReachedAnMgrFileBeforeTheCardFilledStaysAnItem)
{
    FixtureCard::Slots slots;
    // Numbers 0 to 98, so a takes 99, the last entry of BMGR00.MGR, and b takes 100, the first of
    // BMGR01.MGR.
    for (int number = 0; number < 99; ++number) {
        slots.push_back({number, "item"});
    }
    card.WriteMgr(folderB(), 0, slots);
    OpenFolder(state, ui, "B");
    const fs::path a = pc.WriteFile("a.jpg", "a");
    const fs::path b = pc.WriteFile("b.jpg", "b");
    // A null result lets the first MGR write through as it is; each later one gets a stream that
    // fails at its first byte. The counter is shared through a pointer, so copies of the filter go
    // on counting together.
    mgrFilter = [writes = std::make_shared<int>(0)](CBinaryStream& file) -> std::unique_ptr<CBinaryStream> {
        return ++*writes == 1 ? nullptr : std::make_unique<FailingStream>(file, 0);
    };

    Drop({a, b});

    // Has to hold before the next line, which uses the result of Find without a check.
    ASSERT_EQ(state.items.Size(), 100u);
    EXPECT_EQ(state.items.Find(99)->name, "a");
    EXPECT_EQ(ReadFileBytes(cardFile(99)), "a");
    const FixtureCard::Slots registered = SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0)));
    EXPECT_EQ(registered.back(), (std::pair<int, std::string>{99, "a"}));
    // Only b is taken back, because its entry belonged to the MGR file that failed.
    EXPECT_FALSE(fs::exists(cardFile(100)));
    EXPECT_FALSE(fs::exists(folderB().GetMgrFilePath(1)));
    EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{NativePathToCp932Lossy(a)}));
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                          + LineFor(b, Text(SystemText::TransferTakenBack))}));
    // The MGR file the card never got is not written later either, not even empty.
    ASSERT_TRUE(CommitItemList(state));
    EXPECT_FALSE(fs::exists(folderB().GetMgrFilePath(1)));
}

// A file that cannot be taken off the card again keeps its item, so that it
// does not stay there unregistered: the next commit writes its entry.
TEST_F(TransferTest, AFileThatCannotBeTakenBackKeepsItsItemForTheNextCommit)
{
    // By the time the filter is called for the MGR write, the copy of a is already on the card, so
    // the filter can put a folder in its place.
    const fs::path a = pc.WriteFile("a.jpg", "a");
    mgrFilter = [this](CBinaryStream& file) -> std::unique_ptr<CBinaryStream> {
        // What stands at the data file's name now refuses its removal, as an undeletable file would.
        std::error_code ignored;
        fs::remove(cardFile(0), ignored);
        fs::create_directory(cardFile(0), ignored);
        // Fails from the first byte, so the entry of a is not registered and the transfer tries to
        // take the file back.
        return std::make_unique<FailingStream>(file, 0);
    };

    Drop({a});

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0}));
    // Marks the list as still to be written, which the commit below then does.
    EXPECT_TRUE(state.listChanged);
    EXPECT_TRUE(Subjects(ItemStatus::Done).empty());
    EXPECT_EQ(Subjects(ItemStatus::Failed), (std::vector<std::string>{NativePathToCp932Lossy(a)}));
    ASSERT_EQ(outcome.messages.size(), 1u);
    const std::string line = LineFor(a, Text(SystemText::TransferNotTakenBack));
    // Only the start of the line is compared, behind the line break after the header; more text
    // may follow it.
    EXPECT_NE(outcome.messages[0].find("\n" + line), std::string::npos) << outcome.messages[0];

    // This commit does not go through the fixture's filter, so the entry reaches the MGR file now.
    ASSERT_TRUE(CommitItemList(state));
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(folderB().GetMgrFilePath(0))), (FixtureCard::Slots{{0, "a"}}));
}

TEST_F(TransferTest, RewrittenSourcesReachTheCardAndAFailedRewriteStaysBehind)
{
    const fs::path plain = pc.WriteFile("plain.jpg", "xxABCDxx");
    const fs::path stuck = pc.WriteFile("stuck.jpg", "ABCD");
    // With every backup name in use the rewrite cannot keep the old bytes, so it must leave the
    // file alone.
    TakeAllBackupNames(stuck);
    options = {true, true, "ABCD", "XY"};

    Drop({plain, stuck});

    // The new text is written over the start of the match and the length stays: XY covers AB, and
    // CD remains.
    EXPECT_EQ(ReadFileBytes(plain), "xxXYCDxx");
    EXPECT_EQ(ReadFileBytes(plain.string() + ".000"), "xxABCDxx");
    // The card gets the bytes after the rewrite, so the source has to be changed before it is
    // copied.
    EXPECT_EQ(ReadFileBytes(cardFile(0)), "xxXYCDxx");
    EXPECT_EQ(ReadFileBytes(stuck), "ABCD");
    EXPECT_EQ(Names(), (std::vector<std::string>{"plain"}));
    // A file whose rewrite failed is not copied in its old form either; it is only named with the
    // reason.
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::TransferFailuresHeader) + "\n"
                                                          + LineFor(stuck, Text(SystemText::BackupNamesUsedUp))}));
}

TEST_F(TransferTest, WithoutTheRewriteOptionSourcesStayAsTheyAre)
{
    const fs::path plain = pc.WriteFile("plain.jpg", "xxABCDxx");
    // The search text matches and the other settings are filled in, so only the first flag keeps
    // the file unchanged.
    options = {false, true, "ABCD", "XY"};

    Drop({plain});

    EXPECT_EQ(ReadFileBytes(plain), "xxABCDxx");
    EXPECT_FALSE(fs::exists(plain.string() + ".000"));
    EXPECT_EQ(ReadFileBytes(cardFile(0)), "xxABCDxx");
}

TEST_F(TransferTest, NothingAcceptedChangesNothingButTheFreeSpace)
{
    state.listChanged = false;
    // Cleared to show that the free space is read again even when no file is copied.
    state.freeBytes.reset();
    const fs::path notes = pc.WriteFile("notes.txt", "B takes jpg only");
    const fs::path gone = pc.path() / "gone.jpg";

    Drop({notes, gone});

    EXPECT_TRUE(state.items.Empty());
    EXPECT_FALSE(state.listChanged);
    EXPECT_TRUE(state.freeBytes);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{Cp932("次のファイルはこのフォルダに転送できません（対応する拡張子: jpg）:\n")
                                                         + NativePathToCp932Lossy(notes)});
    // The missing path comes first although it was dropped last, and the message above does not
    // name it; only the file of a wrong extension is listed there.
    EXPECT_EQ(Subjects(ItemStatus::Skipped),
              (std::vector<std::string>{NativePathToCp932Lossy(gone), NativePathToCp932Lossy(notes)}));
    EXPECT_TRUE(outcome.Failed());
    EXPECT_TRUE(ui.progressTitles.empty());
}

// The files a drop brings of no extension the folder takes, loose or inside a
// dropped folder, are named in one message; the others still reach the card.
TEST_F(TransferTest, OneMessageNamesTheFilesOfOtherExtensionsWithTheFoldersExtensions)
{
    pc.WriteFile("drop/a.jpg", "a");
    // Named as the collection joins them, whatever separator WriteFile's names hold.
    pc.WriteFile("drop/readme.txt", "not a picture");
    pc.WriteFile("drop/noext", "no extension");
    const fs::path inside = pc.path() / "drop" / "readme.txt";
    const fs::path noExtension = pc.path() / "drop" / "noext";
    const fs::path loose = pc.WriteFile("other.png", "B takes jpg only");

    Drop({pc.path() / "drop", loose});

    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadFileBytes(cardFile(0)), "a");
    // The files from the dropped folder stand in name order, noext before readme.txt, and the
    // loose file follows because it was dropped after the folder.
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{Cp932("次のファイルはこのフォルダに転送できません（対応する拡張子: jpg）:") + "\n"
                                       + NativePathToCp932Lossy(noExtension) + "\n" + NativePathToCp932Lossy(inside) + "\n"
                                       + NativePathToCp932Lossy(loose)});
    EXPECT_EQ(Subjects(ItemStatus::Skipped),
              (std::vector<std::string>{NativePathToCp932Lossy(noExtension), NativePathToCp932Lossy(inside),
                                        NativePathToCp932Lossy(loose)}));
    // Each file that did not arrive is marked as named in a message, so a caller can tell that it
    // needs no second mention.
    EXPECT_TRUE(std::all_of(outcome.items.begin(), outcome.items.end(), [](const ItemResult& item) {
        return item.status == ItemStatus::Done || item.listedInMessage;
    }));
    EXPECT_TRUE(outcome.Failed());
}

// B's MGR files named like its pictures would overwrite them: the folder is
// refused when it is read, so a drop puts nothing on the card.
TEST_F(TransferTest, AFolderWhoseMgrFilesOverlapItsDataFilesTakesNoFile)
{
    CIniFile model;
    model.SetString("B", "FOLDER", "\\B");
    // With number 0 this gives B0000.jpg, the very name of data file 0; the MGR files 0 to 99
    // would cover the first hundred pictures.
    model.SetString("B", "MGR_FILE", "B00%02d.jpg");
    model.SetString("B", "EXTENTION", "jpg");
    model.SetString("B", "DATA_FILE", "B%04d.jpg");
    model.SetString("B", "MGR_HEADER", std::string(64, '0'));
    // Put into the state by hand in place of the definition the constructor opened.
    state.folderDef = std::make_shared<const CFolderDef>(model, "B", card.root(), -1);
    // Taken before the drop, so the comparison holds whatever the fixture's folder contains.
    const std::vector<fs::path> entriesBefore = CardFolderEntries();
    const fs::path photo = pc.WriteFile("a.jpg", "a");

    Drop({photo});

    EXPECT_TRUE(state.items.Empty());
    EXPECT_EQ(CardFolderEntries(), entriesBefore);
    EXPECT_FALSE(fs::exists(cardFile(0)));
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::FolderTakesNoFiles) + "B"}));
    EXPECT_TRUE(ui.progressTitles.empty());
    const std::vector<std::string> lines = log.Texts();
    // Logged when the definition is read and not again by the drop, hence just once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Text(SystemText::MgrNamesOverlapDataNames) + "B"), 1);
}

TEST_F(TransferTest, WithoutACardNothingMovesAndTheOutcomeSaysWhy)
{
    // An empty list of roots takes the card from the state, while its files stay on disk, so the
    // check of cardFile below still looks at a real folder.
    ListCardRoots(state, {});
    const fs::path photo = pc.WriteFile("a.jpg", "a");

    Drop({photo});

    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::NoCardForTransfer)}));
    EXPECT_TRUE(state.items.Empty());
    EXPECT_FALSE(fs::exists(cardFile(0)));
}

TEST_F(TransferTest, ANameOutsideCp932StillTransfers)
{
    // Hangul has no CP932 form; the item gets the replacement character, the user can rename it.
    const fs::path photo = pc.WriteFile(fs::path(u8"한국.jpg"), "kr");

    // The data file on the card is named by number, so the characters of the source name matter
    // only for the item's name.
    Drop({photo});

    EXPECT_EQ(ReadFileBytes(cardFile(0)), "kr");
    ASSERT_EQ(state.items.Size(), 1u);
    // The item's name is the same lossy title that FileTitleOf gives; the next check makes sure
    // that the lost characters do not leave it empty.
    EXPECT_EQ(Names()[0], FileTitleOf(photo));
    EXPECT_FALSE(Names()[0].empty());
}
