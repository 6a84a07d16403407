/*
 * Runs removals and renames on a fixture card and checks that undo brings back the bytes, names,
 * dates and folder tree from before. A test shows the card with a trash on the PC, takes a
 * snapshot, removes through the same commands and commit as the window, then undoes and compares.
 * Sessions of one test share the PC folder, which is how a new session can undo what an earlier
 * one removed. The last test covers a trash that cannot store the files, where the user's answer
 * decides whether the removal goes ahead.
 */
#include "config/folder_def.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_size_limit.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/delete_items.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/item_texts.h"
#include "ops/rename.h"
#include "ops/undo.h"
#include "temp_dir.h"
#include "tree_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

// A card whose folder B holds six items with files of their own bytes, and
// whose user folders Trip (0: a photo and nested folders) and Work (1) are
// registered; a trash on the PC; the state as a new session shows the card.
struct UndoTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    FakeInteraction ui;
    AppState state;
    // Members are initialised in the order they are declared, so this has to stay below the card
    // it is made from.
    const CFolderDef b = card.Folder("B");

    UndoTest()
    {
        card.WriteMgr(b, 0, {{0, "n0"}, {1, "n1"}, {2, "n2"}, {3, "n3"}, {4, "n4"}, {5, "n5"}});
        for (int number = 0; number < 6; ++number) {
            // WriteDataFile returns the path of the file it made, and the stream then replaces the
            // content. With different bytes in each file, a restore that mixes up two numbers
            // shows in the comparison.
            std::ofstream(card.WriteDataFile(b, number), std::ios::binary) << "data of " << number;
        }
        const CFolderDef trip = card.Folder(UserFolders(), 0);
        // The slots of the user-folder section name the folders themselves: slot 0 is Trip and
        // slot 1 is Work.
        card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {1, "Work"}});
        card.WriteMgr(trip, 0, {{0, "photo"}});
        std::ofstream(card.WriteDataFile(trip, 0), std::ios::binary) << "photo bytes";
        // These lie outside the numbered data files, so undoing the delete of Trip has to bring
        // back the whole folder and not just what its MGR file lists.
        fs::create_directories(trip.GetFolderPath() / "nested" / "deeper");
        std::ofstream(trip.GetFolderPath() / "nested" / "deep.txt") << "x";
        fs::create_directories(card.Folder(UserFolders(), 1).GetFolderPath());
    }

    // The trash path is the same for each session of a test, so entries left by one are there for
    // the next.
    void Start(AppState& session)
    {
        session.trash = Trash(pc.path() / "trash");
        ShowFixtureCard(session, card);
    }

    std::vector<std::string> Names(const AppState& session) const
    {
        return ColumnTexts(session.items, ItemColumn::Name);
    }
    // Uses the time the list shows for an item, in list order, so it can be compared position by
    // position with an earlier call.
    std::vector<std::time_t> Dates(const AppState& session) const
    {
        std::vector<std::time_t> dates;
        for (const FolderItem& item : session.items.All()) {
            dates.push_back(ListTime(item.times));
        }
        return dates;
    }
};

// A removal as the window makes it: the folder opened, the items ticked, the
// command, then the commit when the user leaves the folder.
struct Removal {
    const char* name;
    // A function and not a string, so the user-folder name is looked up when a test runs and not
    // while the static table below is being built.
    std::function<std::string()> folder;
    // Item numbers, not positions in the list.
    std::vector<int> ticked;
    bool initialise;
};

// Tests pick rows by index: 0 is the delete, 1 the initialisation, 2 the user-folder delete. Keep
// that order, or change the uses with it.
const Removal kRemovals[] = {
    {"a delete", [] { return std::string("B"); }, {1, 4}, false},
    {"an initialisation", [] { return std::string("B"); }, {}, true},
    {"a user-folder delete", [] { return UserFolders(); }, {0}, false},
};

// Returns the outcome of the command and drops the result of the commit, which runs even when the
// command was refused.
Outcome Remove(AppState& state, Interaction& ui, const Removal& removal)
{
    OpenFolder(state, ui, removal.folder());
    for (const int number : removal.ticked) {
        state.items.SetChecked(number, true);
    }
    Outcome outcome = removal.initialise ? InitFolder(state, ui) : DeleteItems(state, ui, state.items.CheckedNumbers());
    CommitItemList(state);
    return outcome;
}

} // namespace

// Six runs, three removals with and without a restart, share one card and one trash. Each takes
// its own snapshot, and the checks at its end confirm that it hands on a restored card and nothing
// more to undo.
TEST_F(UndoTest, UndoPutsBackTheSameBytesNamesAndDatesAlsoInANewSession)
{
    for (const bool restart : {false, true}) {
        for (const Removal& removal : kRemovals) {
            const std::string label = std::string(removal.name) + (restart ? " after a restart" : "");
            // Held by pointer so that the restart below can destroy the session in the middle of a
            // run.
            auto session = std::make_unique<AppState>();
            Start(*session);
            OpenFolder(*session, ui, removal.folder());
            const std::vector<std::string> names = Names(*session);
            const std::vector<std::time_t> dates = Dates(*session);
            const FolderTree tree = session->tree;
            const auto cardBytes = FilesBelow(card.root());

            const Outcome removed = Remove(*session, ui, removal);
            ASSERT_TRUE(removed.undoable) << label;
            // Without this, a removal that did nothing would pass the comparison after the undo.
            ASSERT_FALSE(DifferingPaths(FilesBelow(card.root()), cardBytes).empty()) << label;
            // Leaving for another folder makes the later check of the selected folder mean
            // something: undo itself has to lead back.
            OpenFolder(*session, ui, "A");
            if (restart) {
                // The card's lock goes with the session that held it.
                session = std::make_unique<AppState>();
                // The assignment has destroyed the old session by now, so its lock is free when
                // the card is shown again.
                Start(*session);
            }
            ASSERT_TRUE(CanUndo(*session)) << label;
            const Outcome undone = UndoRemoval(*session, ui);

            EXPECT_FALSE(undone.Failed()) << label;
            EXPECT_FALSE(session->listChanged) << label << ": the names are on the card";
            EXPECT_EQ(session->tree.selected, (FolderRef{removal.folder(), std::nullopt})) << label;
            EXPECT_EQ(DifferingPaths(FilesBelow(card.root()), cardBytes), std::vector<std::string>{}) << label;
            // Where undo puts the returned items in the list is not tested here, so sorting by
            // number makes the lists comparable.
            session->items.SortByAs(ItemColumn::Number, -1);
            EXPECT_EQ(Names(*session), names) << label;
            EXPECT_EQ(Dates(*session), dates) << label;
            EXPECT_EQ(session->tree.userFolders, tree.userFolders) << label;
            EXPECT_FALSE(CanUndo(*session)) << label;
        }
    }
    EXPECT_TRUE(ui.unexpectedDialogs.empty());
}

TEST_F(UndoTest, ARenameIsUndoneAndTheLastChangeGoesFirst)
{
    // Taken before both changes, so the final comparison covers the delete and the rename
    // together.
    const auto cardBytes = FilesBelow(card.root());
    Start(state);
    ASSERT_TRUE(Remove(state, ui, kRemovals[0]).undoable);
    state.items.SetChecked(2, true);
    // The answer has to be queued before the command asks for the name.
    ui.nameAnswers.push_back(std::string("renamed"));
    const Outcome renamed = RenameItems(state, ui, state.items.CheckedNumbers());
    ASSERT_TRUE(renamed.undoable);
    CommitItemList(state);

    EXPECT_FALSE(UndoRemoval(state, ui).Failed());
    // The rename is gone, but 1 and 4 are still missing: one call takes back one change.
    EXPECT_EQ(Names(state), (std::vector<std::string>{"n0", "n2", "n3", "n5"}));
    EXPECT_FALSE(UndoRemoval(state, ui).Failed());
    // No commit comes between the undo and this comparison, so undo itself has to write the card.
    EXPECT_EQ(DifferingPaths(FilesBelow(card.root()), cardBytes), std::vector<std::string>{});
    const Outcome nothing = UndoRemoval(state, ui);
    EXPECT_TRUE(nothing.refused);
    EXPECT_EQ(nothing.messages, (std::vector<std::string>{Text(SystemText::NothingToUndo)}));
}

TEST_F(UndoTest, AnItemWhoseNumberWasTakenSinceComesBackUnderTheLowestFreeOne)
{
    Start(state);
    OpenFolder(state, ui, "B");
    state.items.SetChecked(1, true);
    DeleteItems(state, ui, state.items.CheckedNumbers());
    CommitItemList(state);
    // Number 1 is taken again, as a transfer takes the lowest free number.
    const fs::path newcomer = card.WriteDataFile(b, 1);
    // Goes straight into the list without a command, so the test marks the list as changed itself
    // before the commit.
    state.items.Append({{1, "newcomer", {}, ItemDataFile(newcomer), false}});
    state.listChanged = true;
    CommitItemList(state);

    EXPECT_FALSE(UndoRemoval(state, ui).Failed());

    // Numbers 0 to 5 are in use, with 1 held by the newcomer, so the restored item gets 6 and is
    // listed last.
    EXPECT_EQ(Names(state), (std::vector<std::string>{"n0", "newcomer", "n2", "n3", "n4", "n5", "n1"}));
    const FolderItem* back = state.items.Find(6);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "n1");
    // The data file moves to the new number with its item, and the newcomer's file keeps the
    // "data" that WriteDataFile gave it.
    EXPECT_EQ(ReadFileBytes(b.GetDataFilePath("jpg", 6)), "data of 1");
    EXPECT_EQ(ReadFileBytes(newcomer), "data");
    EXPECT_FALSE(state.listChanged);
    // Filling the list again checks that the new number and both names hold beyond the list that
    // undo left in memory.
    FillItemList(state);
    EXPECT_EQ(state.items.Find(6)->name, "n1");
    EXPECT_EQ(state.items.Find(1)->name, "newcomer");
}

// When the trash cannot take what a command removes, it asks; no deletes
// nothing, yes deletes without a way back.
TEST_F(UndoTest, ATrashThatCannotTakeTheFilesAsksBeforeDeleting)
{
    const struct {
        const char* name;
        bool pcFull; // else the trash's folder is taken by a file
        bool answer;
        const Removal& removal;
    } cases[] = {
        {"trash folder taken, no", false, false, kRemovals[0]},
        {"trash folder taken, yes", false, true, kRemovals[0]},
        {"PC disk full, no, initialisation", true, false, kRemovals[1]},
        {"PC disk full, no, user folder", true, false, kRemovals[2]},
    };
    for (const auto& c : cases) {
        // Session and trash are new for each case but the card is shared. The second case really
        // deletes 1 and 4, so the third starts with four items in B; this is why the snapshot is
        // taken inside the loop.
        AppState session;
        TempDir trashPc;
        if (!c.pcFull) {
            // A plain file at that path keeps the trash from making its folder there.
            trashPc.WriteFile("trash", "a file where the trash's folder goes");
        }
        session.trash = Trash(trashPc.path() / "trash");
        ShowFixtureCard(session, card);
        OpenFolder(session, ui, c.removal.folder());
        const auto cardBytes = FilesBelow(card.root());
        const std::vector<std::string> names = Names(session);
        ui.yesNoAnswers.push_back(c.answer);
        // The fake user serves all the cases, so questions left from the last one would spoil the
        // exact comparison below.
        ui.questions.clear();

        // Declared outside the branches because the size limit gets a block of its own, with
        // nothing but the removal in it.
        Outcome outcome;
        if (c.pcFull) {
            LIMIT_FILE_SIZE_OR_SKIP(limit, 3);
            outcome = Remove(session, ui, c.removal);
        } else {
            outcome = Remove(session, ui, c.removal);
        }

        EXPECT_EQ(ui.questions, (std::vector<std::string>{Text(SystemText::TrashFullAskDelete)})) << c.name;
        EXPECT_FALSE(outcome.undoable) << c.name;
        EXPECT_FALSE(CanUndo(session)) << c.name;
        // Yes must change the card and still count as success. No must leave bytes and list alone
        // and come back as a refusal with its message, not silently.
        if (c.answer) {
            EXPECT_FALSE(DifferingPaths(FilesBelow(card.root()), cardBytes).empty()) << c.name;
            EXPECT_FALSE(outcome.Failed()) << c.name;
        } else {
            EXPECT_EQ(DifferingPaths(FilesBelow(card.root()), cardBytes), std::vector<std::string>{}) << c.name;
            EXPECT_EQ(Names(session), names) << c.name;
            EXPECT_TRUE(outcome.refused) << c.name;
            EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::NothingDeleted)})) << c.name;
        }
        if (c.pcFull) {
            EXPECT_TRUE(FilesBelow(trashPc.path() / "trash").size() <= 1u) << c.name << ": no half entry is kept";
        }
    }
    EXPECT_TRUE(ui.unexpectedDialogs.empty());
}
