/*
 * Runs the folder view's operations over fixture cards on disk: building the tree, opening
 * folders, writing the item list back and changing the card. Opening reads Mgr files into the
 * state's items; a list marked as changed is written back by a commit, which opening another card
 * also brings about for the card being left. Checks therefore look both at the state and at the
 * bytes in the files. The last tests need no card and cover the dates, the texts of cells and tree
 * nodes, and the order of user folders.
 */
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/drives.h"
#include "ops/folder_change.h"
#include "ops/folder_tree.h"
#include "ops/item_list_sync.h"
#include "ops/item_texts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// The list of user folders and the user folders themselves share this section; a reference with a
// number means one folder, without a number the list.
const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

// Reading the value of missing times throws, so a fixture file that was not made fails the test at
// once.
platform::FileTimes TimesOf(const fs::path& file)
{
    return platform::GetFileTimes(file).value();
}

FolderRef Section(const std::string& section)
{
    return {section, std::nullopt};
}

FolderRef UserFolderRef(int number)
{
    return {UserFolders(), number};
}

FolderItem Item(int number, const std::string& name)
{
    return {number, name, {}, {}, false};
}

// The state over a fixture card chosen in the drive list.
struct FolderViewTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the log is there before the card
    // and the state, and the state is gone before the card.
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;

    FolderViewTest() { ShowFixtureCard(state, card); }

    void Open(const std::string& section) { OpenFolder(state, ui, section); }

    std::vector<std::string> Column(ItemColumn column) const { return ColumnTexts(state.items, column); }

    // Reads the file itself and not the state, so a test sees what was really written. The index
    // is that of the Mgr file, and slots count from 0 within it.
    FixtureCard::Slots MgrSlots(const CFolderDef& folder, int index) const
    {
        return SlotsInMgrBytes(ReadFileBytes(folder.GetMgrFilePath(index)));
    }
};

} // namespace

TEST_F(FolderViewTest, TreeListsSectionsByBytesAndTheCardsUserFolders)
{
    const CFolderDef userFolderList = card.Folder(UserFolders());
    card.WriteMgr(userFolderList, 0, {{0, "Trip"}, {5, "Work"}});
    // Only Trip gets a data file, which is where the tree takes a user folder's times from.
    const fs::path tripData = card.WriteDataFile(userFolderList, 0);

    BuildFolderTree(state);

    EXPECT_EQ(state.tree.sections, (std::vector<std::string>{"A", "B", UserFolders()}));
    // Work has no data file: its times are 0.
    EXPECT_EQ(state.tree.userFolders,
              (std::vector<UserFolder>{{0, "Trip", TimesOf(tripData)}, {5, "Work", platform::FileTimes{}}}));
    EXPECT_EQ(UserFolderNodeText("Work", 5, {}), "Work|5|" + FormatListDate(0));
}

// The list of user folders only supplies the number 5; the items come from the Mgr file of that
// folder's own directory, here U/F005.
TEST_F(FolderViewTest, OpeningAUserFolderReadsTheFolderItsPatternNames)
{
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    const CFolderDef work = card.Folder(UserFolders(), 5);
    card.WriteMgr(work, 0, {{3, Cp932("会議")}});
    BuildFolderTree(state);

    OpenUserFolder(state, ui, 5);

    EXPECT_EQ(state.folderDef->GetFolderPath(), card.root() / "U" / "F005");
    EXPECT_TRUE((state.shown.folder && state.shown.folder->userFolder.has_value()));
    EXPECT_FALSE(ShowsUserFolderList(state));
    EXPECT_EQ(state.shown.folder, UserFolderRef(5));
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{Cp932("会議")}));
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{3}));
}

TEST_F(FolderViewTest, TheUserFolderRootListsTheUserFolders)
{
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    BuildFolderTree(state);

    Open(UserFolders());

    // Section "A" below has no folder number either, so the missing number alone does not make a
    // view the list of user folders.
    EXPECT_TRUE(ShowsUserFolderList(state));
    EXPECT_FALSE((state.shown.folder && state.shown.folder->userFolder.has_value()));
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"Trip", "Work"}));

    Open("A");
    EXPECT_FALSE(ShowsUserFolderList(state));
    EXPECT_FALSE((state.shown.folder && state.shown.folder->userFolder.has_value()));
}

// An item's number is the Mgr file's index times 100 plus its slot: slot 0 of file 1 is item 100.
// File 2 is missing, so reading ends there and file 3 is not looked at.
TEST_F(FolderViewTest, FillReadsMgrFilesUpToTheFirstGapInNumberOrder)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {{7, "seven"}, {2, "two"}});
    card.WriteMgr(a, 1, {{0, "hundred"}});
    card.WriteMgr(a, 3, {{0, "behind the gap"}});
    const fs::path data = card.WriteDataFile(a, 7);
    BuildFolderTree(state);

    Open("A");

    // The slots were written as 7, 2 and come out by number. Items 2 and 100 have no data file, so
    // their times and size text stay empty.
    EXPECT_EQ(state.items.All(), (std::vector<FolderItem>{{2, "two", {}, {}, false},
                                                          {7, "seven", TimesOf(data), ItemDataFile(data), false, 4},
                                                          {100, "hundred", {}, {}, false}}));
    EXPECT_EQ(Column(ItemColumn::Number), (std::vector<std::string>{"2", "7", "100"}));
    EXPECT_EQ(Column(ItemColumn::Size), (std::vector<std::string>{"", "1 KB", ""}));
    EXPECT_EQ(Column(ItemColumn::Date), (std::vector<std::string>{FormatListDate(0), FormatListDate(ListTime(TimesOf(data))),
                                                                  FormatListDate(0)}));
    // Filling the list is no change by the user. If it set the flag, leaving the folder would
    // rewrite files nobody touched.
    EXPECT_FALSE(state.listChanged);
    EXPECT_EQ(state.mgrFilesWithRows, (std::set<int>{0, 1}));
}

TEST_F(FolderViewTest, CommitRebuildsEachMgrFileFromTheItemsWhateverTheirOrderOnScreen)
{
    const CFolderDef b = card.Folder("B");
    card.WriteMgr(b, 0, {{1, "gone"}});
    BuildFolderTree(state);
    Open("B");
    state.items.Assign({Item(5, "item5"), Item(120, "item120"), Item(7, "item7")});
    // The first sort by name is ascending and the second descending: "item7", "item5", "item120".
    // The commit has to put them into files by number all the same.
    state.items.SortBy(ItemColumn::Name);
    state.items.SortBy(ItemColumn::Name);
    ASSERT_EQ(state.items.Numbers(), (std::vector<int>{7, 5, 120}));
    state.listChanged = true;

    EXPECT_TRUE(CommitItemList(state));

    // Items 5 and 7 go to file 0, and 120 goes to slot 20 of file 1, which did not exist before.
    // Slot 1 with "gone" disappears because the file is rebuilt from the items and not patched.
    EXPECT_EQ(MgrSlots(b, 0), (FixtureCard::Slots{{5, "item5"}, {7, "item7"}}));
    EXPECT_EQ(MgrSlots(b, 1), (FixtureCard::Slots{{20, "item120"}}));
    EXPECT_EQ(ReadFileBytes(b.GetMgrFilePath(0)).substr(0, 2), "QF");
    EXPECT_FALSE(state.listChanged);
}

// With no items left, nothing in the list points to file 0 or file 1 (item 150). Both must still
// be written empty, or the old items would return on the next opening.
TEST_F(FolderViewTest, AListEmptiedOfItemsEmptiesEveryMgrFileThatHeldItems)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {{0, "zero"}});
    card.WriteMgr(a, 1, {{50, "hundred fifty"}});
    BuildFolderTree(state);
    Open("A");
    state.items.Clear();
    state.listChanged = true;

    EXPECT_TRUE(CommitItemList(state));
    // Going to another folder and back makes the list come from disk again, so the last check
    // covers reading the emptied files.
    Open("B");
    Open("A");

    EXPECT_TRUE(MgrSlots(a, 0).empty());
    EXPECT_TRUE(MgrSlots(a, 1).empty());
    EXPECT_TRUE(state.items.Empty());
}

TEST_F(FolderViewTest, ItemsWithoutAnMgrSlotAreLeftOutWithOneLogLine)
{
    const CFolderDef a = card.Folder("A");
    card.WriteMgr(a, 0, {});
    BuildFolderTree(state);
    Open("A");
    // By the rule of 100 slots a file, 10000 would need file 100 and 12345 file 123. Neither is
    // written, the two share one log line naming the folder, and item 4 is saved as usual.
    state.items.Append({Item(10000, "too far"), Item(12345, "further"), Item(4, "kept")});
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
    // With the file deleted behind the state's back, any write on leaving the folder would bring
    // it back and show up in the check.
    fs::remove(a.GetMgrFilePath(0));

    Open("B");

    EXPECT_FALSE(fs::exists(a.GetMgrFilePath(0)));
}

TEST_F(FolderViewTest, DriveChangeWritesPendingChangesToTheCardShownThenReadsTheOther)
{
    FixtureCard second;
    card.WriteMgr(card.Folder("A"), 0, {{0, "first card"}});
    second.WriteMgr(second.Folder("A"), 0, {{0, "second card"}});
    ListCardRoots(state, {card.root(), second.root()});
    BuildFolderTree(state);
    Open("A");
    // The item is changed in place, which the state cannot notice, so the flag has to be set by
    // hand for the change to be written.
    state.items.Find(0)->name = "renamed";
    state.listChanged = true;
    // Cleared first, so a value at the end proves that changing the card filled it in.
    state.freeBytes.reset();

    ChangeCard(state, ui, second.root());

    // Both cards have a folder "A" with an item 0. The pending list must be written before the
    // state moves on, or "renamed" would land on the second card.
    EXPECT_EQ(MgrSlots(card.Folder("A"), 0), (FixtureCard::Slots{{0, "renamed"}}));
    EXPECT_EQ(state.card.path, second.root());
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"second card"}));
    EXPECT_EQ(state.shown.card, second.root());
    EXPECT_TRUE(state.freeBytes);
}

TEST_F(FolderViewTest, DriveChangeShowsTheNewCardsUserFoldersAndKeepsTheFolderItHasToo)
{
    FixtureCard second;
    card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Work"}});
    second.WriteMgr(second.Folder(UserFolders()), 0, {{0, "Trip"}, {5, "Play"}});
    second.WriteMgr(second.Folder(UserFolders(), 0), 0, {{0, "in the second Trip"}});
    second.WriteMgr(second.Folder("A"), 0, {{0, "A of the second"}});
    // A user folder is kept only if the new card has the same number with the same name. Number 0
    // is "Trip" on both; number 5 is "Work" on the first and "Play" on the second, so the view
    // falls back to the list.
    const struct {
        FolderRef opened;
        FolderRef shownAfter;
        std::vector<std::string> names;
    } cases[] = {
        {Section("A"), Section("A"), {"A of the second"}},
        {UserFolderRef(0), UserFolderRef(0), {"in the second Trip"}},
        // Number 5 is another folder there: the user sees the list of what the new card holds.
        {UserFolderRef(5), UserFolderList(), {"Trip", "Play"}},
    };
    for (const auto& [opened, shownAfter, names] : cases) {
        SCOPED_TRACE(opened.section + (opened.userFolder ? "#" + std::to_string(*opened.userFolder) : ""));
        ListCardRoots(state, {card.root(), second.root()});
        BuildFolderTree(state);
        ChangeFolder(state, ui, opened);
        // Makes sure the folder was really open, since otherwise the checks after the card change
        // would say nothing about keeping it.
        ASSERT_EQ(state.shown.folder, opened);

        ChangeCard(state, ui, second.root());

        // The tree's selection and the folder shown are separate values and must end up on the
        // same folder.
        EXPECT_EQ(state.tree.selected, shownAfter);
        EXPECT_EQ(state.shown.folder, shownAfter);
        EXPECT_EQ(Column(ItemColumn::Name), names);
        ASSERT_EQ(state.tree.userFolders.size(), 2u);
        EXPECT_EQ(state.tree.userFolders[1].name, "Play");
        EXPECT_EQ(state.tree.userFolders[1].number, 5);
    }
}

TEST(ListTime, TheDateTheDisplayOrderCanSet)
{
    // Noon on 1 June keeps the year clear of time zone effects, and -1 leaves it to mktime to find
    // out whether summer time applies.
    const auto local = [](int year) {
        std::tm calendar{};
        calendar.tm_year = year - 1900;
        calendar.tm_mon = 5;
        calendar.tm_mday = 1;
        calendar.tm_hour = 12;
        calendar.tm_isdst = -1;
        return std::mktime(&calendar);
    };
    // A creation time before 2000 gives way to the write time: 1999 shows 2005, while 2000 and
    // 2003 are shown as they are.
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
        // User folders have no such limit: a creation time of 1999 is used as it is where it can
        // be set.
        EXPECT_EQ(UserFolderTime({creation, lastWrite}), platform::kCreationTimeSettable ? creation : lastWrite);
    }
}

TEST(ItemCellText, NumberWithoutZerosAndDateWithTwoDigitYear)
{
    // tm_year counts from 1900 and tm_mon from 0, so 105 and 10 mean November 2005, shown as
    // "05/11".
    std::tm calendar{};
    calendar.tm_year = 105;
    calendar.tm_mon = 10;
    calendar.tm_mday = 22;
    calendar.tm_hour = 9;
    calendar.tm_min = 59;
    calendar.tm_sec = 5;
    calendar.tm_isdst = -1;
    const std::time_t time = std::mktime(&calendar);
    // Both times are equal, so the date text is the same whether the platform shows the creation
    // or the write time.
    const FolderItem item{7, "name", {time, time}, {}, false};

    EXPECT_EQ(ItemCellText(item, ItemColumn::Name), "name");
    EXPECT_EQ(ItemCellText(item, ItemColumn::Number), "7");
    EXPECT_EQ(ItemCellText(item, ItemColumn::Date), "05/11/22 09:59:05");
}

TEST(UserFolderNodeText, NameNumberAndDateJoinedByBars)
{
    const std::string po = Cp932("ポ"); // its second byte is '|'
    std::tm calendar{};
    calendar.tm_year = 105;
    calendar.tm_mon = 10;
    calendar.tm_mday = 22;
    calendar.tm_hour = 10;
    calendar.tm_isdst = -1;
    const std::time_t time = std::mktime(&calendar);

    // The name goes in unchanged, so the text can hold more than two bar bytes. Cutting it at the
    // first one would split this character; the number and date follow the last two.
    EXPECT_EQ(UserFolderNodeText(po, 3, {time, time}), po + "|3|05/11/22 10:00:00");
    // An empty name still leaves its bar in front, and the number is neither padded nor shortened.
    EXPECT_EQ(UserFolderNodeText("", 1234, {time, time}), "|1234|05/11/22 10:00:00");
}

TEST(FolderTree, UserFoldersAreKeptInNumberOrderEachNumberOnce)
{
    FolderTree tree;
    tree.sections = {"A", UserFolders()};
    tree.selected = UserFolderRef(5);

    // Number 5 comes twice and the first one, "Work", wins. The folders are then put in order, so
    // 0 comes before 5 although it was given later.
    tree.SetUserFolders({{5, "Work", {}}, {0, "Trip", {}}, {5, "again", {}}});

    ASSERT_EQ(tree.userFolders.size(), 2u);
    EXPECT_EQ(tree.userFolders[0].name, "Trip");
    EXPECT_EQ(tree.userFolders[1].name, "Work");
    EXPECT_EQ(tree.selected, UserFolderRef(5));
    EXPECT_TRUE(tree.Shows(UserFolderRef(0)));

    // The selected folder 5 is no longer among them, so the selection moves up to the list of user
    // folders instead of naming a folder the tree does not show.
    tree.SetUserFolders({{0, "Trip", {}}});

    EXPECT_EQ(tree.selected, UserFolderList()) << "the selected folder is gone";
    EXPECT_FALSE(tree.Shows(UserFolderRef(5)));
}
