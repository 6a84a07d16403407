/*
 * Drives the folder tree, the item list and the card's mgr files together, with a window held in
 * memory and cards built on disk. Most tests write mgr files, call BuildFolderTree, open a node
 * and then compare the list's columns or the bytes on the card. Rows flow back to disk through
 * CommitItemList, which goes by state.listChanged, while state.ready guards the change sequences
 * against running at the wrong moment. The tests at the end check the helpers behind the rows and
 * nodes: free numbers, dates, row texts and node texts.
 */
#include "card/folder_items.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "fixture_card.h"
#include "fixture_window.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/list_row.h"
#include "ops/model_selection.h"
#include "ops/user_folder_node.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Literals here are UTF-8, while mgr names and list rows are compared as CP932 bytes, so Japanese
// text must pass through this first.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

// Items and user folders take their dates by different rules, ListTime here and UserFolderTime
// below, so the expected texts need a helper each.
std::string ItemDate(const fs::path& file)
{
    return FormatListDate(ListTime(platform::GetFileTimes(file).value()));
}

std::string UserFolderDate(const fs::path& file)
{
    return FormatListDate(UserFolderTime(platform::GetFileTimes(file).value()));
}

// The window in memory over a fixture card chosen in the drive list.
struct FolderViewTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeMainWindow window;
    AppState state;

    FolderViewTest() { ShowFixtureCard(state, window, card); }

    void Open(const std::string& nodeText) { OpenFolder(state, window, nodeText); }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }
    std::string selectedNodeText() { return window.tree.NodeText(window.tree.SelectedNode()); }

    // Reads the file back from the card, so a test sees what was really written and not what the
    // list on screen holds.
    FixtureCard::Slots MgrSlots(const CFolderDef& folder, int index) const
    {
        return SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(index)));
    }
};

} // namespace

TEST_F(FolderViewTest, TreeListsSectionsByBytesAndTheCardsUserFolders)
{
    const CFolderDef userFolderList = card.Folder(UserFolders());
    // Each slot of this list is one user folder: slot 5 named Work becomes the node "Work|5|" plus
    // a date.
    card.WriteMgr(userFolderList, 0, {{0, "Trip"}, {5, "Work"}});
    const fs::path tripData = card.WriteDataFile(userFolderList, 0);

    BuildFolderTree(state);

    EXPECT_EQ(window.tree.ChildTexts(kNoNode), (std::vector<std::string>{"A", "B", UserFolders()}));
    // Work has no data file: its date is that of the time 0.
    EXPECT_EQ(window.tree.ChildTexts(window.tree.Find(UserFolders())),
              (std::vector<std::string>{"Trip|0|" + UserFolderDate(tripData), "Work|5|" + FormatListDate(0)}));
}

TEST_F(FolderViewTest, OpeningAUserFolderReadsTheFolderItsPatternNames)
{
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    // The same section with number 5 is the folder behind the list's slot 5, the one expected
    // below as U/F005.
    const CFolderDef work = card.Folder(UserFolders(), 5);
    card.WriteMgr(work, 0, {{3, Cp932("会議")}});
    BuildFolderTree(state);

    // The node is looked up by its whole text, date included; Work has no data file, so its date
    // is that of time 0.
    Open("Work|5|" + FormatListDate(0));

    EXPECT_EQ(state.folderDef->GetFolderPath(), card.root() / "U" / "F005");
    EXPECT_TRUE(state.inUserFolder);
    EXPECT_FALSE(state.onUserFolderList);
    EXPECT_EQ(window.openButtonText, Text(SystemText::OpenButton));
    EXPECT_EQ(Column(0), (std::vector<std::string>{Cp932("会議")}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"3"}));
}

TEST_F(FolderViewTest, TheUserFolderNodeListsTheUserFoldersAndOffersToCreateOne)
{
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    BuildFolderTree(state);

    Open(UserFolders());

    // The two flags tell the list of user folders from the inside of one: here the first is set
    // and the second clear, the reverse of the test above.
    EXPECT_TRUE(state.onUserFolderList);
    EXPECT_FALSE(state.inUserFolder);
    EXPECT_EQ(window.openButtonText, Text(SystemText::CreateFolderButton));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Trip", "Work"}));

    // Leaving the section must put the ordinary button text back.
    Open("A");
    EXPECT_EQ(window.openButtonText, Text(SystemText::OpenButton));
}

TEST_F(FolderViewTest, FillReadsMgrFilesUpToTheFirstGapInNumberOrder)
{
    const CFolderDef a = card.Folder("A");
    // Slots are written as 7 then 2 and must be listed by number, 2 before 7.
    card.WriteMgr(a, 0, {{7, "seven"}, {2, "two"}});
    // An item's number is 100 times the file's index plus the slot, so slot 0 of file 1 is item
    // 100.
    card.WriteMgr(a, 1, {{0, "hundred"}});
    // There is no file 2, so reading ends there and this file's item 300 must not show.
    card.WriteMgr(a, 3, {{0, "behind the gap"}});
    const fs::path data = card.WriteDataFile(a, 7);
    BuildFolderTree(state);

    Open("A");

    EXPECT_EQ(Column(0), (std::vector<std::string>{"two", "seven", "hundred"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"2", "7", "100"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{FormatListDate(0), ItemDate(data), FormatListDate(0)}));
    // Filling the list must not count as a change by the user, or merely opening a folder would
    // cause its files to be written.
    EXPECT_FALSE(state.listChanged);
}

TEST_F(FolderViewTest, CommitRebuildsEachMgrFileFromTheRowsWhateverTheirOrderOnScreen)
{
    const CFolderDef b = card.Folder("B");
    // Item 1 gets no row below, so it must vanish from the file: a commit replaces the old slots
    // and does not merge into them.
    card.WriteMgr(b, 0, {{1, "gone"}});
    BuildFolderTree(state);
    Open("B");
    window.list.DeleteAllRows();
    for (const int number : {5, 120, 7}) {
        window.list.InsertRow(MakeListRow(number, "item" + std::to_string(number), 0), -1);
    }
    // By name, item120 sorts before item5 and item7, so in either direction the rows are out of
    // the number order 5, 7, 120.
    window.list.SortByColumn(0);
    window.list.SortByColumn(0);
    // The rows were edited directly, so the test raises the flag itself; a list without it is not
    // written, as UnchangedListIsNotWritten shows.
    state.listChanged = true;

    CommitItemList(state);

    EXPECT_EQ(MgrSlots(b, 0), (FixtureCard::Slots{{5, "item5"}, {7, "item7"}}));
    // Item 120 goes to file 1, slot 20, because 120 = 1 * 100 + 20.
    EXPECT_EQ(MgrSlots(b, 1), (FixtureCard::Slots{{20, "item120"}}));
    // The rebuilt file must still begin with these two header bytes, which lie ahead of the slots.
    EXPECT_EQ(ReadFileBytes(b.GetMgrFilePath(0)).substr(0, 2), "QF");
    EXPECT_FALSE(state.listChanged);
}

TEST_F(FolderViewTest, AListEmptiedOfRowsEmptiesEveryMgrFileThatHeldRows)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {{0, "zero"}});
    // Slot 50 of file 1 is item 150. With no rows left, nothing in the list points to this file
    // any more, yet it must be emptied too.
    card.WriteMgr(a, 1, {{50, "hundred fifty"}});
    BuildFolderTree(state);
    Open("A");
    window.list.DeleteAllRows();
    state.listChanged = true;

    CommitItemList(state);
    // Going to B and back makes the list fill from the card again, so the row count below speaks
    // for the files and not for the rows deleted above.
    Open("B");
    Open("A");

    EXPECT_TRUE(MgrSlots(a, 0).empty());
    EXPECT_TRUE(MgrSlots(a, 1).empty());
    EXPECT_EQ(window.list.RowCount(), 0);
}

TEST_F(FolderViewTest, RowsWithoutAnMgrSlotAreLeftOutWithOneLogLine)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {});
    BuildFolderTree(state);
    Open("A");
    // 10000 would be slot 0 of file 100, and 12345 slot 45 of file 123. Neither file may be made,
    // and the two rows share one log line that names the folder.
    window.list.InsertRow(MakeListRow(10000, "too far", 0), -1);
    window.list.InsertRow(MakeListRow(12345, "further", 0), -1);
    // A row that fits is still saved when others in the same commit are left out.
    window.list.InsertRow(MakeListRow(4, "kept", 0), -1);
    state.listChanged = true;

    CommitItemList(state);

    EXPECT_EQ(MgrSlots(a, 0), (FixtureCard::Slots{{4, "kept"}}));
    EXPECT_FALSE(fs::exists(a.GetMgrFilePath(100)));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::ItemNumberOutOfRange)
                                                     + NativePathToCp932Lossy(a.GetFolderPath())}));
}

TEST_F(FolderViewTest, UnchangedListIsNotWritten)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {{0, "zero"}});
    BuildFolderTree(state);
    Open("A");
    // With the file gone, any write made on leaving A would bring it back and be noticed.
    fs::remove(a.GetMgrFilePath(0));

    Open("B");

    EXPECT_FALSE(fs::exists(a.GetMgrFilePath(0)));
}

TEST_F(FolderViewTest, FolderChangeWhileNotReadyChangesNothing)
{
    card.WriteMgr(card.Folder("A"), 0, {{0, "zero"}});
    BuildFolderTree(state);
    Open("A");
    state.listChanged = true;
    // Another node is selected, so there is a real change for ChangeFolder to turn down.
    window.tree.SelectNode(window.tree.Find("B"));
    state.ready = false;

    ChangeFolder(state);

    EXPECT_EQ(Column(0), (std::vector<std::string>{"zero"}));
    EXPECT_TRUE(state.listChanged);
    // The refused call must leave ready as it found it; setting it would open the way while
    // another sequence is still under way.
    EXPECT_FALSE(state.ready);
}

TEST_F(FolderViewTest, DriveChangeWritesPendingChangesToTheCardShownThenReadsTheOther)
{
    FixtureCard second;
    card.WriteMgr(card.Folder("A"), 0, {{0, "first card"}});
    second.WriteMgr(second.Folder("A"), 0, {{0, "second card"}});
    // The order given here is the order of the drive entries, so entry 1 below is the second card.
    ListCardRoots(state, {card.root(), second.root()});
    BuildFolderTree(state);
    Open("A");
    window.list.SetCellText(0, ItemListControl::kNameColumn, "renamed");
    state.listChanged = true;

    window.SelectComboEntry(MainWindowControls::kDriveCombo, 1);
    // The pending rename belongs to the first card, so it has to be written before the state moves
    // on; a later commit would put it on the wrong card or lose it.
    ChangeCard(state);

    EXPECT_EQ(MgrSlots(card.Folder("A"), 0), (FixtureCard::Slots{{0, "renamed"}}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"second card"}));
    EXPECT_TRUE(state.ready);
    EXPECT_NE(window.freeSpaceText, "unset");
}

TEST_F(FolderViewTest, DriveChangeShowsTheNewCardsUserFoldersAndKeepsTheFolderItHasToo)
{
    FixtureCard second;
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    second.WriteMgr(second.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Play"}});
    second.WriteMgr(second.Folder(UserFolders(), 0), 0, {{0, "in the second Trip"}});
    second.WriteMgr(second.Folder("A"), 0, {{0, "A of the second"}});
    // The node whose text begins so; a user folder's text ends with a date.
    const auto nodeStartingWith = [&](const std::string& prefix) {
        // An empty parent stands for the top level, which is searched first, followed by the nodes
        // under the user folder section.
        for (const std::string& parent : {std::string(), UserFolders()}) {
            const TreeNode parentNode = parent.empty() ? kNoNode : window.tree.Find(parent);
            for (const std::string& text : window.tree.ChildTexts(parentNode)) {
                if (text.starts_with(prefix)) {
                    return text;
                }
            }
        }
        return std::string("(none)");
    };
    // Name and number decide whether the second card has the folder too. "Trip|0|" is on both, so
    // it stays open with the second card's rows. Number 5 is Work on one card and Play on the
    // other, so Work counts as missing and the user folder list is shown instead.
    const struct {
        std::string opened;
        std::string shownAfter;
        std::vector<std::string> rows;
    } cases[] = {
        {"A", "A", {"A of the second"}},
        {"Trip|0|", "Trip|0|", {"in the second Trip"}},
        {"Work|5|", UserFolders(), {"Trip", "Play"}},
    };
    for (const auto& [opened, shownAfter, rows] : cases) {
        // The case before ended on the second card, so the roots are listed and the tree built
        // again to start from the first; Work can be found only there.
        ListCardRoots(state, {card.root(), second.root()});
        BuildFolderTree(state);
        Open(nodeStartingWith(opened));

        window.SelectComboEntry(MainWindowControls::kDriveCombo, 1);
        ChangeCard(state);

        EXPECT_TRUE(selectedNodeText().starts_with(shownAfter)) << opened << ": " << selectedNodeText();
        EXPECT_EQ(Column(0), rows) << opened;
        // Two children, with Play among them, show that the first card's nodes were replaced and
        // not added to.
        EXPECT_EQ(window.tree.ChildTexts(window.tree.Find(UserFolders())).size(), 2u) << opened;
        EXPECT_NE(nodeStartingWith("Play|5|"), "(none)") << opened;
        EXPECT_TRUE(state.ready) << opened;
    }
}

// A card pulled mid-sequence surfaces as an exception; the tree must still
// answer the user's clicks afterwards.
TEST_F(FolderViewTest, ASequenceEndedByAnExceptionLeavesTheProgramReady)
{
    // Only the combo text fails; the tree and the list go on working, so the exception arises
    // inside a sequence.
    struct FailingWindow : FakeMainWindow {
        std::string GetComboText(int) override { throw std::runtime_error("the card is gone"); }
    } failing;
    state.mainDlg = &failing;
    failing.tree.InsertNode(kNoNode, "A");
    // ChangeFolder needs a selected node to work on, so the tree gets one by hand.
    failing.tree.SelectNode(failing.tree.FirstNode());
    const std::vector<std::pair<const char*, void (*)(AppState&)>> sequences = {
        {"folder change", ChangeFolder},
        {"drive change", ChangeCard},
        {"model change", ChangeModel},
    };
    for (const auto& [name, sequence] : sequences) {
        // A sequence that finds ready false does nothing, as the folder change test shows, so it
        // would not reach the exception.
        state.ready = true;
        EXPECT_THROW(sequence(state), std::runtime_error) << name;
        // The flag has to come back even when the sequence is left by a throw; stuck at false, it
        // would make every later folder change do nothing.
        EXPECT_TRUE(state.ready) << name;
    }
}

TEST(NextFreeNumber, LowestNumberNoRowUses)
{
    const struct {
        std::vector<int> numbers;
        int next;
    } cases[] = {{{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{}, 0}, {{0, 1, 3, 2}, 4}, {{3, 1, 0}, 2}, {{1, 1}, 0}};
    // The answer is the lowest gap and not the highest number plus one: {0, 1, 3} gives 2. Row
    // order does not matter, so {0, 1, 3, 2} gives 4, and a repeated number takes up one place, so
    // {1, 1} gives 0.
    for (const auto& [numbers, next] : cases) {
        FakeMainWindow window;
        for (const int number : numbers) {
            window.list.InsertRow(MakeListRow(number, "x", 0), -1);
        }
        EXPECT_EQ(NextFreeNumber(window.list), next) << ::testing::PrintToString(numbers);
    }
}

TEST(ListTime, TheDateTheDisplayOrderCanSet)
{
    // Gives 1 June of the year at noon local time, far from either end of the year, so no time
    // zone can shift a case into another year. The -1 lets mktime work out daylight saving.
    const auto local = [](int year) {
        std::tm calendar{};
        calendar.tm_year = year - 1900;
        calendar.tm_mon = 5;
        calendar.tm_mday = 1;
        calendar.tm_hour = 12;
        calendar.tm_isdst = -1;
        return std::mktime(&calendar);
    };
    // A creation time in 1999 gives way to the write time, while one in 2000 or 2003 is shown
    // itself.
    const struct {
        std::time_t creation, lastWrite, shown;
    } cases[] = {
        {local(1999), local(2005), local(2005)},
        {local(2003), local(2005), local(2003)},
        {local(2000), local(2005), local(2000)},
        {0, 0, 0},
    };
    // Where no creation time can be set, the write time is the one the display order changes.
    for (const auto& [creation, lastWrite, shown] : cases) {
        EXPECT_EQ(ListTime({creation, lastWrite}), platform::kCreationTimeSettable ? shown : lastWrite) << creation;
        // User folders have no such early limit: the 1999 creation time is shown as it is wherever
        // creation times can be set.
        EXPECT_EQ(UserFolderTime({creation, lastWrite}), platform::kCreationTimeSettable ? creation : lastWrite);
    }
}

TEST(ListRow, NumberWithoutZerosAndDateWithTwoDigitYear)
{
    std::tm calendar{};
    // tm_year counts from 1900 and tm_mon from 0, so 105 and 10 mean November 2005, shown as
    // 05/11.
    calendar.tm_year = 105;
    calendar.tm_mon = 10;
    calendar.tm_mday = 22;
    calendar.tm_hour = 9;
    calendar.tm_min = 59;
    calendar.tm_sec = 5;
    calendar.tm_isdst = -1;

    EXPECT_EQ(MakeListRow(7, "name", std::mktime(&calendar)), (RowTexts{"name", "7", "05/11/22 09:59:05"}));
}

TEST(UserFolderNode, SplitsFromTheRightSoEveryNameOpens)
{
    const std::string po = Cp932("ポ"); // its second byte is '|'
    // The last bar ends the number and the one before it ends the name, so "A|B|12|" gives "A|B"
    // and "12". Bars further left belong to the name, including the second byte of a CP932
    // character. With fewer than two bars there is nothing to split.
    const struct {
        std::string text;
        std::optional<UserFolderNode> split;
    } cases[] = {
        {"Trip|0|05/11/22 10:00:00", UserFolderNode{"Trip", "0"}},
        {"A|B|12|", UserFolderNode{"A|B", "12"}},
        {po + "|3|05/11/22 10:00:00", UserFolderNode{po, "3"}},
        {"|4|", UserFolderNode{"", "4"}},
        {"no bars", std::nullopt},
        {"one|bar", std::nullopt},
    };
    for (const auto& [text, split] : cases) {
        const auto result = SplitUserFolderNodeText(text);
        // Stops the test on a mismatch, so result is not read below when it holds nothing.
        ASSERT_EQ(result.has_value(), split.has_value()) << text;
        if (split) {
            EXPECT_EQ(result->name, split->name) << text;
            EXPECT_EQ(result->numberText, split->numberText) << text;
        }
    }
    // Joining is the reverse of the split, and a bar byte inside the name is written without any
    // escaping.
    EXPECT_EQ(UserFolderNodeText(po, 3, "d"), po + "|3|d");
}
