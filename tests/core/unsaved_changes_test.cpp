/*
 * Checks what becomes of a changed item list when its MGR file cannot be written. The fixture
 * shows folder B from stored settings, renames the one item and blocks the write. The tests then
 * commit directly or try four ways of leaving, with the answer to the discard question queued
 * beforehand. No has to leave list, selection, card, model and settings as they were; yes has to
 * go on and still leave the MGR file untouched.
 */
#include "card/mgr_writer.h"
#include "core/system_texts.h"
#include "fixture_state.h"
#include "ops/folder_change.h"
#include "ops/item_list_sync.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "ops/settings.h"
#include "two_card_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder B of the first card is shown with a renamed item, and a folder
// sits where its MGR files are staged, so no write can replace them, as on a
// card the reader refuses to write.
struct UnsavedChangesTest : TwoCardProgram {
    CardRoot firstCard;
    fs::path mgrFile;
    std::string mgrBytes;
    fs::path blocker;
    std::string settingsBytes;
    // Set by the save-and-exit way alone; the others leave it false.
    bool exited = false;

    UnsavedChangesTest()
    {
        // The settings must be stored first, since showing the list restores the state from them.
        storeSettings("FOLDER=B\r\nMACHINE=FIXTURE\r\n");
        settingsBytes = ReadFileBytes(settingsPath());
        ShowChangedListOnTheBlockedCard();
        // Card, path and bytes can be taken only after the list is shown, and the bytes before
        // anything tries to commit.
        firstCard = state.card;
        mgrFile = state.folderDef->GetMgrFilePath(0);
        mgrBytes = ReadFileBytes(mgrFile);
        blocker = mgrFile.parent_path() / kMgrStagingFileName;
        // The inner folder keeps the blocker from being empty, so a plain remove cannot clear it
        // out of the way, nor can a file be renamed over it.
        fs::create_directories(blocker / "inside");
    }

    // Starts again from the settings file, so it also brings the state back after a way has left
    // for another folder, card or model. It is a function of its own because gtest's ASSERT macros
    // cannot be used in a constructor.
    void ShowChangedListOnTheBlockedCard()
    {
        RestoreSettings(state);
        ShowStartupFolder(state);
        // A failure ends this helper but not its caller. It also guards the next line, which uses
        // item 0 without a check.
        ASSERT_EQ(state.items.Numbers(), (std::vector<int>{0}));
        state.items.Find(0)->name = "renamed";
        state.listChanged = true;
    }

    std::vector<std::string> names() const { return ColumnTexts(state.items, ItemColumn::Name); }
};

// Each way of leaving the list, started as the user starts it.
struct Leaving {
    const char* name;
    std::function<void(UnsavedChangesTest&)> start;
    // What the state shows once the user chose to discard the changes.
    std::function<void(UnsavedChangesTest&)> checkLeft;
};

// Save and exit stays last: it rewrites the settings file from which the discarding test sets up
// its next pass.
const std::vector<Leaving>& WaysOfLeaving()
{
    static const std::vector<Leaving> ways = {
        {"another folder", [](UnsavedChangesTest& t) { OpenFolder(t.state, t.ui, "A"); },
         [](UnsavedChangesTest& t) {
             EXPECT_EQ(t.state.tree.selected, (FolderRef{"A", std::nullopt}));
             EXPECT_EQ(t.state.shown.folder, (FolderRef{"A", std::nullopt}));
         }},
        {"another card", [](UnsavedChangesTest& t) { ChangeCard(t.state, t.ui, t.state.cardRoots[1].path); },
         [](UnsavedChangesTest& t) {
             EXPECT_NE(t.state.card, t.firstCard);
             EXPECT_EQ(t.state.shown.card, t.state.card.path);
         }},
        {"another model",
         [](UnsavedChangesTest& t) { ChangeModel(t.state, t.ui, t.state.models[TwoCardProgram::kOtherModel]); },
         [](UnsavedChangesTest& t) {
             EXPECT_EQ(t.model(), "OTHER");
             EXPECT_EQ(t.state.shown.model, "OTHER");
         }},
        {"save and exit",
         [](UnsavedChangesTest& t) { t.exited = SaveAndExit(t.state, t.ui, TransferOptions{}); },
         [](UnsavedChangesTest& t) {
             EXPECT_TRUE(t.exited);
             EXPECT_NE(ReadFileBytes(t.settingsPath()), t.settingsBytes);
         }},
    };
    return ways;
}

} // namespace

// The failure shows in three places: the return value, the change mark that stays set, and a last
// log line naming the file.
TEST_F(UnsavedChangesTest, AFailedCommitKeepsTheChangesAndReportsTheFailure)
{
    EXPECT_FALSE(CommitItemList(state));

    EXPECT_TRUE(state.listChanged);
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
    EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + mgrFile.string());
    EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
}

TEST_F(UnsavedChangesTest, StayingKeepsTheListWhereItWasAndALaterCommitWritesIt)
{
    // Confirms the fixture's setup, as a failed assertion there does not stop the test.
    ASSERT_EQ(names(), (std::vector<std::string>{"renamed"}));
    const FolderRef folderB{"B", std::nullopt};
    for (const Leaving& way : WaysOfLeaving()) {
        SCOPED_TRACE(way.name);
        // Assigned and not appended, so an unused answer cannot reach the next way.
        ui.yesNoAnswers = {false};
        ui.questions.clear();

        // The ways run one after another with no reset, since staying has to leave the state fit
        // for the next.
        way.start(*this);

        EXPECT_EQ(ui.questions, (std::vector<std::string>{Text(SystemText::DiscardChangesQuestion)}));
        EXPECT_TRUE(state.listChanged);
        EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
        EXPECT_EQ(state.tree.selected, folderB);
        EXPECT_EQ(state.shown.folder, folderB);
        EXPECT_EQ(model(), "FIXTURE");
        EXPECT_EQ(state.card, firstCard);
        EXPECT_EQ(state.folderDef->GetMgrFilePath(0), mgrFile);
        EXPECT_FALSE(exited);
        EXPECT_EQ(ReadFileBytes(settingsPath()), settingsBytes) << "nothing is saved";
    }

    // With the blocker gone the same list commits, so the four refusals lost nothing of the
    // rename.
    fs::remove_all(blocker);
    EXPECT_TRUE(CommitItemList(state));
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)), (FixtureCard::Slots{{0, "renamed"}}));
}

TEST_F(UnsavedChangesTest, DiscardingGoesOnAndLeavesTheCardAsItWas)
{
    for (const Leaving& way : WaysOfLeaving()) {
        SCOPED_TRACE(way.name);
        // The previous way has moved on and dropped the rename, so the changed list is set up
        // anew. The blocker stays in place throughout.
        ShowChangedListOnTheBlockedCard();
        ui.yesNoAnswers = {true};

        way.start(*this);

        // An empty queue shows that the question was asked and the yes was used.
        EXPECT_TRUE(ui.yesNoAnswers.empty());
        EXPECT_FALSE(state.listChanged);
        way.checkLeft(*this);
        EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
    }
}
