/*
 * Checks how ticked or selected list items become files that can be dragged out to the PC: which
 * item numbers take part, what files are prepared under which names, and what is told when that
 * fails. A test opens named items in folder B of a fixture card, marks some, and hands their
 * numbers with a DragOutFolder to PrepareDragOut, which returns the file paths and an outcome. The
 * marks must be set before the numbers are read from the list. The DragOutFolder has to outlive
 * the use of the files, because they are deleted with it.
 */
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/drag_out.h"
#include "ops/folder_tree.h"
#include "ops/save_to_pc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pass only text that has a CP932 form, since value() relies on the conversion having succeeded.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// Folder B of a fixture card open in the list, and a PC temporary folder of the test's own.
struct DragOutTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir temp;
    FakeInteraction ui;
    AppState state;
    // Must stay declared after card, because members are initialised in the order they are
    // declared.
    const CFolderDef b = card.Folder("B");

    // The names go to items numbered from 10 upward: {"a", "b", "c"} become 10, 11 and 12, which
    // is where the numbers in the tests come from.
    void Open(const std::vector<std::string>& names) { OpenNamedItemsInB(state, ui, card, names); }
};

} // namespace

TEST_F(DragOutTest, TheTickedItemsOrElseTheSelectedOneAreDragged)
{
    Open({"a", "b", "c"});
    // Ticks win over the selection and come back in list order: ticking 12 then 10 with 11
    // selected gives {10, 12}. The selection counts only when nothing is ticked, and with neither
    // the result is empty.
    const struct {
        std::vector<int> ticked;
        std::optional<int> selected;
        std::vector<int> dragged;
    } cases[] = {
        {{12, 10}, 11, {10, 12}},
        {{}, 11, {11}},
        {{}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // Clears the ticks of the case before, which would otherwise hide the selection in the
        // later cases.
        state.items.SetAllChecked(false);
        for (const int number : c.ticked) {
            state.items.SetChecked(number, true);
        }
        state.items.Select(c.selected);
        EXPECT_EQ(DragOutNumbers(state.items), c.dragged) << c.ticked.size() << " ticked";
    }
}

// The same names as save to PC gives, duplicates and names no file may hold
// included, and the same bytes: one naming rule for both ways off the card.
TEST_F(DragOutTest, TheFilesCarryTheNamesAndBytesSaveToPcGives)
{
    Open({Cp932("写真1"), "x", "x", "../up", "", "a/b"});
    state.items.SetAllChecked(true);
    DragOutFolder folder(temp.path() / "tmp");
    // Made only after the DragOutFolder was given this path, so its constructor has to cope with a
    // folder that does not exist yet.
    fs::create_directory(temp.path() / "tmp");

    const DragOutFiles dragged = PrepareDragOut(state, ui, folder, state.items.CheckedNumbers());

    ASSERT_EQ(dragged.files.size(), 6u);
    const fs::path dragFolder = dragged.files.front().parent_path();
    for (const fs::path& file : dragged.files) {
        EXPECT_EQ(file.parent_path(), dragFolder) << file;
    }
    EXPECT_EQ(dragged.files[1].filename(), "x.JPG");
    EXPECT_EQ(dragged.files[2].filename(), "x (2).JPG");
    // The items start at 10, so the second "x" is item 12. Its bytes show that the numbered name
    // went to the right item.
    EXPECT_EQ(ReadFileBytes(dragged.files[2]), "data 12");
    EXPECT_FALSE(dragged.outcome.Failed());
    EXPECT_TRUE(dragged.outcome.messages.empty());
    EXPECT_EQ(ui.progressTitles, (std::vector<std::string>{Text(SystemText::SaveProgressTitle)}));

    const TempDir pc;
    // Scripted answers for the save: the folder to save into, and a no should it ask a yes/no
    // question.
    ui.folderAnswers = {pc.path()};
    ui.yesNoAnswers = {false};
    SaveItemsToPc(state, ui, state.items.CheckedNumbers());
    EXPECT_EQ(FolderFileBytes(dragFolder), FolderFileBytes(pc.path()));
    // Without the count, two folders that had both lost files in the same way would still compare
    // equal.
    EXPECT_EQ(FolderFileBytes(dragFolder).size(), 6u);
}

TEST_F(DragOutTest, EachDragGetsAFolderOfItsOwnAndAllGoWithTheDragOutFolder)
{
    Open({"a", "b"});
    state.items.Select(10);
    // Declared outside the block so that the path can still be checked once the DragOutFolder is
    // destroyed.
    fs::path root;
    {
        DragOutFolder folder(temp.path());
        // The constructor leaves the disk untouched; the folder appears with the first drag.
        EXPECT_TRUE(fs::is_empty(temp.path()));
        const DragOutFiles first = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));
        const DragOutFiles second = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));
        ASSERT_EQ(first.files.size(), 1u);
        ASSERT_EQ(second.files.size(), 1u);
        EXPECT_EQ(first.files[0].filename(), "a.JPG");
        EXPECT_EQ(second.files[0].filename(), "a.JPG");
        // Both files are called a.JPG, so the paths can differ only by folder. A second drag
        // therefore cannot overwrite files the first may still be handing over.
        EXPECT_NE(first.files[0], second.files[0]);
        EXPECT_EQ(ReadFileBytes(first.files[0]), "data 10");
        root = folder.Where();
        EXPECT_EQ(root.parent_path(), temp.path());
#ifndef _WIN32
        // FAT keeps no modes but the mount's; the PC's temporary folder does.
        if (!IsOnFat(root)) {
            EXPECT_EQ(fs::status(root).permissions(), fs::perms::owner_all);
        }
#endif
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(DragOutTest, NoTemporaryFolderIsToldAndLoggedAndCopiesNothing)
{
    Open({"a"});
    state.items.Select(10);
    // A plain file stands in for the temporary folder, and no folder can be made beneath a file.
    const fs::path notAFolder = temp.WriteFile("file", "");
    DragOutFolder folder(notAFolder);

    const DragOutFiles dragged = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));

    EXPECT_TRUE(dragged.files.empty());
    const std::string message = Text(SystemText::DragFolderNotMade) + NativePathToCp932Lossy(notAFolder);
    EXPECT_EQ(dragged.outcome.messages, (std::vector<std::string>{message}));
    EXPECT_TRUE(dragged.outcome.Failed());
    EXPECT_EQ(log.Texts().back(), CleanLogText(message));
    // No progress title was shown, so the failure was noticed before any copying began.
    EXPECT_TRUE(ui.progressTitles.empty());
}

TEST_F(DragOutTest, AnItemThatDoesNotArriveIsNamedAndTheOthersAreDragged)
{
    Open({"kept", "gone"});
    // Takes away the file behind item 11, "gone", while the open list still shows the item.
    fs::remove(b.GetFolderPath() / "ABC0011.JPG");
    state.items.SetAllChecked(true);
    DragOutFolder folder(temp.path());

    const DragOutFiles dragged = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));

    ASSERT_EQ(dragged.files.size(), 1u);
    EXPECT_EQ(dragged.files[0].filename(), "kept.JPG");
    ASSERT_EQ(dragged.outcome.messages.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests that the message begins with
    // the header.
    EXPECT_EQ(dragged.outcome.messages[0].rfind(Text(SystemText::SaveFailuresHeader), 0), 0u);
    EXPECT_TRUE(dragged.outcome.Failed());
}

TEST_F(DragOutTest, OnlyFilesOfTheDragsCountAsTheWindowsOwn)
{
    Open({"a"});
    state.items.Select(10);
    DragOutFolder folder(temp.path());
    const fs::path elsewhere = temp.path() / "elsewhere.JPG";
    // Asked before any drag, when the object has made no folder that could hold a path.
    EXPECT_FALSE(folder.HoldsAll({elsewhere}));

    const DragOutFiles dragged = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));
    ASSERT_EQ(dragged.files.size(), 1u);
    const fs::path file = dragged.files[0];
    // One foreign path makes the whole set foreign. The ".." case begins with the drag folder's
    // path but leads out of it, so comparing prefixes is not enough. An empty set counts as not
    // own, although "all of none" would be true by logic.
    const struct {
        std::vector<fs::path> paths;
        bool own;
    } cases[] = {
        {{file}, true},
        {{file, file.parent_path()}, true},
        {{file, elsewhere}, false},
        {{folder.Where() / ".." / "elsewhere.JPG"}, false},
        {{folder.Where()}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folder.HoldsAll(c.paths), c.own) << (c.paths.empty() ? fs::path() : c.paths.back());
    }
}

// A user folder is no file of the card: dragging the user-folder list offers nothing and tells of nothing.
TEST_F(DragOutTest, TheUserFolderListOffersNothing)
{
    OpenTickedUserFolderList(state, ui, card);
    // Makes sure that two numbers really are handed over, so the empty result below comes from
    // PrepareDragOut and not from an empty choice.
    ASSERT_EQ(DragOutNumbers(state.items).size(), 2u);
    DragOutFolder folder(temp.path());

    const DragOutFiles dragged = PrepareDragOut(state, ui, folder, DragOutNumbers(state.items));

    EXPECT_TRUE(dragged.files.empty());
    EXPECT_TRUE(dragged.outcome.messages.empty());
    EXPECT_TRUE(fs::is_empty(temp.path()));
}
