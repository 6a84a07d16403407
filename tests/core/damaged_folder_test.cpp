/*
 * Runs folder changes, item commands and commits on a card folder whose MGR file is one byte
 * short, and compares the file's bytes before and after. The fixture cuts the file and then opens
 * the folder, which sets state.folderDamaged for the tests to work on. Transfer, rename and delete
 * are refused with the same message the opening gave, while a move goes through. The last test
 * puts a whole file back and follows a rename to the card.
 */
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/delete_items.h"
#include "ops/display_order.h"
#include "ops/folder_change.h"
#include "ops/item_list_sync.h"
#include "ops/open_items.h"
#include "ops/rename.h"
#include "ops/transfer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Folder A holds three items, and its MGR file lost its last byte: what
// could be read is shown, and nothing that would rewrite the file from the
// items (and so drop the names that could not be read) is done.
struct DamagedFolderTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;
    fs::path mgrFile;
    std::string mgrBytes;
    // The folder is opened in the constructor, so its outcome is kept here for a test to look at.
    Outcome shown;

    DamagedFolderTest()
    {
        const CFolderDef folder = card.Folder("A");
        card.WriteMgr(folder, 0, {{0, "alpha"}, {1, "bravo"}, {99, "last"}});
        for (int number : {0, 1, 99}) {
            card.WriteDataFile(folder, number);
        }
        mgrFile = folder.GetMgrFilePath(0);
        // The file ends with the record of slot 99, so the cut hits item "last" and leaves the
        // records of 0 and 1 whole.
        fs::resize_file(mgrFile, fs::file_size(mgrFile) - 1);
        // Taken after the cut but before the folder is opened, so a write made by the opening
        // itself would be noticed too.
        mgrBytes = ReadFileBytes(mgrFile);
        ShowFixtureCard(state, card);
        shown = ChangeFolder(state, ui, FolderRef{"A", std::nullopt});
    }

    std::string DamageMessage() const
    {
        // Names the folder that is open at the time of the call, so it fits folder A only until a
        // test changes to another one.
        return Text(SystemText::DamagedFolderNotWritten) + state.folderDef->GetFolderPath().string();
    }
};

TEST_F(DamagedFolderTest, ShowsWhatCouldBeReadAndSaysSo)
{
    ASSERT_TRUE(state.folderDamaged);
    ASSERT_GE(state.items.Size(), 2u);
    EXPECT_EQ(state.items.All()[0].name, "alpha");
    EXPECT_EQ(state.items.All()[1].name, "bravo");
    EXPECT_EQ(shown.messages, std::vector<std::string>{DamageMessage()});
    // Damage is reported as a message, not as a failure: the folder still opens.
    EXPECT_FALSE(shown.Failed());
}

TEST_F(DamagedFolderTest, CommandsThatWouldRewriteTheMgrFileAreRefused)
{
    TempDir pc;
    pc.WriteFile("new.jpg", "picture");
    // With an answer waiting and all items checked, a refusal cannot come from missing input. That
    // no name was asked for shows that the rename is refused before the user is bothered.
    ui.nameAnswers.push_back(std::string("renamed"));
    state.items.SetAllChecked(true);
    // The commands run one after another on the same state, so a refused one must leave the items
    // and their checks as they were for the next.
    const struct {
        const char* command;
        std::function<Outcome()> run;
    } commands[] = {
        {"transfer", [&] { return TransferFiles(state, ui, {pc.path() / "new.jpg"}, TransferOptions{}); }},
        {"rename", [&] { return RenameItems(state, ui, state.items.CheckedNumbers()); }},
        {"delete", [&] { return DeleteItems(state, ui, state.items.CheckedNumbers()); }},
    };
    for (const auto& [command, run] : commands) {
        SCOPED_TRACE(command);
        const Outcome outcome = run();
        EXPECT_TRUE(outcome.refused);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{DamageMessage()});
    }
    EXPECT_EQ(ui.askedNames.size(), 0u);
    ui.nameAnswers.clear();
    EXPECT_TRUE(fs::exists(card.Folder("A").GetDataFilePath("*", 1)));
    EXPECT_EQ(state.items.Size(), 3u);
    // The commit reports success although it leaves the damaged file as it is.
    EXPECT_TRUE(CommitItemList(state));
    EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
}

TEST_F(DamagedFolderTest, AMoveChangesDatesButLeavingWritesNoMgrFile)
{
    const Outcome moved = MoveItem(state, 1, MoveDirection::Up);
    EXPECT_FALSE(moved.Failed());

    const Outcome left = ChangeFolder(state, ui, FolderRef{"B", std::nullopt});

    EXPECT_FALSE(left.Failed());
    EXPECT_FALSE(state.folderDamaged);
    // Compared only after the folder change, so this catches a write by the move as well as one on
    // leaving.
    EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
}

TEST_F(DamagedFolderTest, ARepairedFolderIsWrittenAgain)
{
    // The file is replaced behind the program's back; going to B and back makes it read A again.
    card.WriteMgr(card.Folder("A"), 0, {{0, "alpha"}, {1, "bravo"}, {99, "last"}});
    ChangeFolder(state, ui, FolderRef{"B", std::nullopt});
    ChangeFolder(state, ui, FolderRef{"A", std::nullopt});
    ui.nameAnswers.push_back(std::string("renamed"));

    const Outcome renamed = RenameItems(state, ui, {1});
    ASSERT_TRUE(CommitItemList(state));

    EXPECT_FALSE(renamed.Failed());
    // All three slots are compared because the rewrite must also keep the names that were not
    // renamed.
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)),
              (FixtureCard::Slots{{0, "alpha"}, {1, "renamed"}, {99, "last"}}));
}

} // namespace
