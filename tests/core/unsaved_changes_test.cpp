/*
 * Checks what happens to unsaved list changes when the MGR file cannot be written. The fixture
 * shows a folder with one renamed item and blocks the write. A table then holds each way of
 * leaving the list, and two tests run the whole table, once answering that the user stays and once
 * that the changes are discarded. The ways share one window and state, so each round has to put
 * back what the round before used up or changed.
 */
#include "card/mgr_writer.h"
#include "core/system_texts.h"
#include "ops/folder_change.h"
#include "ops/item_list_sync.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "ops/settings.h"
#include "fixture_window.h"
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
    std::string firstDrive;
    fs::path mgrFile;
    std::string mgrBytes;
    fs::path blocker;

    UnsavedChangesTest()
    {
        // The settings must be stored before the next call, which restores them to choose the
        // folder and the model.
        storeSettings("FOLDER=B\r\nMACHINE=FIXTURE\r\n");
        ShowChangedListOnTheBlockedCard();
        firstDrive = drive();
        mgrFile = state.folderDef->GetMgrFilePath(0);
        // The bytes are kept before any commit is tried, so later comparisons show whether the
        // file on the card was touched.
        mgrBytes = ReadFileBytes(mgrFile);
        blocker = mgrFile.parent_path() / kMgrStagingFileName;
        // The folder has another one inside it, so it cannot be replaced or removed as if it were
        // a file or an empty folder.
        fs::create_directories(blocker / "inside");
    }

    void ShowChangedListOnTheBlockedCard()
    {
        RestoreSettings(state);
        ShowStartupFolder(state);
        window.list.SetCellText(0, ItemListControl::kNameColumn, "renamed");
        // The rename above is made directly in the list, so the flag that marks unsaved changes is
        // set by hand.
        state.listChanged = true;
    }

    std::vector<std::string> names() { return ColumnTexts(window.list, ItemListControl::kNameColumn); }
};

// Each way of leaving the list, started as the user starts it.
struct Leaving {
    const char* name;
    std::function<void(UnsavedChangesTest&)> start;
    // What the window shows once the user chose to discard the changes.
    std::function<void(UnsavedChangesTest&)> checkLeft;
};

const std::vector<Leaving>& WaysOfLeaving()
{
    // Built once and then shared. The entries capture nothing and get the running test as an
    // argument, so both tests can use them.
    static const std::vector<Leaving> ways = {
        {"another folder",
         [](UnsavedChangesTest& t) {
             t.window.tree.SelectNode(t.window.tree.Find("A"));
             t.state.ready = true;
             ChangeFolder(t.state);
         },
         [](UnsavedChangesTest& t) { EXPECT_EQ(t.selectedNodeText(), "A"); }},
        {"another card",
         [](UnsavedChangesTest& t) {
             t.window.SelectComboEntry(MainWindowControls::kDriveCombo, 1);
             ChangeCard(t.state);
         },
         [](UnsavedChangesTest& t) { EXPECT_NE(t.drive(), t.firstDrive); }},
        {"another model",
         [](UnsavedChangesTest& t) {
             t.window.SelectComboEntry(MainWindowControls::kModelCombo, TwoCardProgram::kOtherModel);
             ChangeModel(t.state);
         },
         [](UnsavedChangesTest& t) { EXPECT_EQ(t.model(), "OTHER"); }},
        {"save and exit", [](UnsavedChangesTest& t) { SaveAndExit(t.state); },
         [](UnsavedChangesTest& t) { EXPECT_TRUE(t.window.ended); }},
    };
    return ways;
}

} // namespace

TEST_F(UnsavedChangesTest, AFailedCommitKeepsTheChangesAndReportsTheFailure)
{
    EXPECT_FALSE(CommitItemList(state));

    EXPECT_TRUE(state.listChanged);
    EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
    // The log names the MGR file itself, not the staging name where the write was blocked.
    EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + mgrFile.string());
    EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
}

TEST_F(UnsavedChangesTest, StayingKeepsTheListWhereItWasAndALaterCommitWritesIt)
{
    for (const Leaving& way : WaysOfLeaving()) {
        SCOPED_TRACE(way.name);
        window.yesNoAnswers = {false};
        // Questions pile up in the window, so they are cleared to show that this way of leaving
        // asks exactly once.
        window.questions.clear();

        way.start(*this);

        EXPECT_EQ(window.questions, (std::vector<std::string>{Text(SystemText::DiscardChangesQuestion)}));
        EXPECT_TRUE(state.listChanged);
        EXPECT_EQ(names(), (std::vector<std::string>{"renamed"}));
        // The first three ways move the tree or a combo box before the question comes up, so
        // staying has to set those controls back to the old folder, card and model.
        EXPECT_EQ(selectedNodeText(), "B");
        EXPECT_EQ(model(), "FIXTURE");
        EXPECT_EQ(drive(), firstDrive);
        EXPECT_EQ(state.card.text, firstDrive);
        EXPECT_TRUE(state.ready || way.name == std::string("save and exit"));
        EXPECT_FALSE(window.ended);
    }
    EXPECT_TRUE(window.controlsEnabled());

    // With the blocker gone the same commit goes through and writes the kept name, so four refused
    // departures lost nothing.
    fs::remove_all(blocker);
    EXPECT_TRUE(CommitItemList(state));
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)), (FixtureCard::Slots{{0, "renamed"}}));
}

TEST_F(UnsavedChangesTest, DiscardingGoesOnAndLeavesTheCardAsItWas)
{
    for (const Leaving& way : WaysOfLeaving()) {
        SCOPED_TRACE(way.name);
        // The way before may have moved to another folder, card or model, so the first card's
        // folder B is shown again with a new change.
        ShowChangedListOnTheBlockedCard();
        window.yesNoAnswers = {true};

        way.start(*this);

        // The single answer has been used, which shows that the question was asked and not
        // skipped.
        EXPECT_TRUE(window.yesNoAnswers.empty());
        EXPECT_FALSE(state.listChanged);
        way.checkLeft(*this);
        EXPECT_EQ(ReadFileBytes(mgrFile), mgrBytes);
    }
}
