/*
 * Drives OpenItems and CreateUserFolder on a fixture card, with a fake interaction that supplies
 * the answers and records what was asked and opened. Each test opens a folder into the shared
 * state first, because both operations work on the list shown there. The results are then checked
 * in several places: the returned outcome, the item list, the folder tree, the log and the card
 * itself.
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
#include "ops/folder_tree.h"
#include "ops/open_items.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

// A set, because a directory iterator promises no order: two listings of an unchanged folder still
// compare equal.
std::set<fs::path> Entries(const fs::path& folder)
{
    std::set<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.insert(entry.path());
    }
    return entries;
}

// Keeps the order of the tree, so a folder inserted at the wrong place shows up in a comparison.
std::vector<int> TreeNumbers(const FolderTree& tree)
{
    std::vector<int> numbers;
    for (const UserFolder& folder : tree.userFolders) {
        numbers.push_back(folder.number);
    }
    return numbers;
}

// A fixture card with three items in folder B and the user folders 0 and 2.
struct OpenItemsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeInteraction ui;
    AppState state;

    OpenItemsTest()
    {
        ShowFixtureCard(state, card);
        card.WriteMgr(card.Folder("B"), 0, {{0, "zero"}, {1, "one"}, {2, "two"}});
        card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {2, "Work"}});
        // Comes after the MGR files are written, so that the tree starts with the user folders 0
        // and 2.
        BuildFolderTree(state);
    }

    std::vector<std::string> Column(ItemColumn column) const { return ColumnTexts(state.items, column); }
};

} // namespace

TEST_F(OpenItemsTest, OpensTheCheckedItemsDataFilesInListOrder)
{
    const CFolderDef b = card.Folder("B");
    const fs::path two = card.WriteDataFile(b, 2);
    // Written by hand to give item 0 another extension than the one in the folder's usual file
    // names; the item must still find it.
    std::ofstream(b.GetFolderPath() / "B0000.JPEG") << "another extension";
    OpenFolder(state, ui, "B");
    state.items.SetChecked(0, true);
    state.items.SetChecked(2, true);
    // Item 1 is selected but not checked. It must not be opened, since OpenItems gets only the
    // checked numbers 0 and 2.
    state.items.Select(1);

    const Outcome outcome = OpenItems(state, ui, state.items.CheckedNumbers());

    EXPECT_EQ(ui.openedFiles, (std::vector<fs::path>{b.GetFolderPath() / "B0000.JPEG", two}));
    ASSERT_EQ(outcome.items.size(), 2u);
    EXPECT_EQ(outcome.items[0].subject, "zero");
    EXPECT_EQ(outcome.items[1].subject, "two");
    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_FALSE(state.listChanged);
}

TEST_F(OpenItemsTest, ANewUserFolderTakesTheLowestFreeNumberAndIsMadeOnTheCard)
{
    OpenFolder(state, ui, UserFolders());
    // Answers wait in a queue, one for each time a name is asked.
    ui.nameAnswers = {"Music"};

    const Outcome outcome = CreateUserFolder(state, ui);

    EXPECT_FALSE(outcome.Failed());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(ui.askedNames, (std::vector<std::string>{""}));
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"Trip", "Work", "Music"}));
    // 0 and 2 are taken, so the new folder gets 1. The open list puts it at the end, while the
    // tree sorts it in between.
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(fs::is_directory(card.Folder(UserFolders(), 1).GetFolderPath()));
    EXPECT_TRUE(state.listChanged);
    // The tree shows the new folder at once, in number order.
    EXPECT_EQ(TreeNumbers(state.tree), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(state.tree.FindUserFolder(1)->name, "Music");

    // Leaving the list and coming back loads it again; Music, number 1, now stands between 0 and
    // 2.
    OpenFolder(state, ui, "B");
    OpenFolder(state, ui, UserFolders());
    EXPECT_EQ(Column(ItemColumn::Name), (std::vector<std::string>{"Trip", "Music", "Work"}));

    // An empty folder already under the next number is taken as the new one.
    fs::create_directories(card.Folder(UserFolders(), 3).GetFolderPath());
    ui.nameAnswers = {"Films"};
    // With 0, 1 and 2 in use the next number is 3, whose folder exists already; that must not
    // count as a failure.
    const Outcome second = CreateUserFolder(state, ui);
    EXPECT_EQ(state.items.Numbers().back(), 3);
    EXPECT_TRUE(second.messages.empty());
    EXPECT_EQ(TreeNumbers(state.tree), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(OpenItemsTest, NoItemForAFolderThatCannotBeMadeOrHasNoName)
{
    OpenFolder(state, ui, UserFolders());
    // A copy, not a reference, so each attempt can be compared with the tree as it was before the
    // first.
    const std::vector<UserFolder> treeBefore = state.tree.userFolders;
    // Number 1 is the lowest free one, so this is the very path the new folder would get.
    const fs::path inTheWay = card.Folder(UserFolders(), 1).GetFolderPath();
    std::ofstream(inTheWay) << "a file where the folder should go";
    const struct {
        std::optional<std::string> answer;
        std::string message;
    } cases[] = {
        {std::nullopt, ""},
        {"", Text(SystemText::UserFolderNameEmpty)},
        {"Music", Text(SystemText::UserFolderCreateFailed) + NativePathToCp932Lossy(inTheWay) + " : "
                      + SystemErrorReason(std::make_error_code(std::errc::file_exists))},
    };
    // No attempt may leave a trace in the list or tree, so all three start from the same state and
    // try the same number 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? "answered " + *c.answer : "cancelled");
        // An answer without a value stands for a cancelled question, unlike an empty text, which
        // is a name given but unusable.
        ui.nameAnswers = {c.answer};

        const Outcome outcome = CreateUserFolder(state, ui);

        EXPECT_EQ(state.items.Size(), 2u);
        EXPECT_FALSE(state.listChanged);
        EXPECT_EQ(state.tree.userFolders, treeBefore);
        // A cancel is no failure; a name that makes no folder is.
        EXPECT_EQ(outcome.Failed(), !c.message.empty());
        EXPECT_EQ(outcome.messages, c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
    }
    // The blocked folder is the last case, so its message is the last line logged. The log holds
    // the text as CleanLogText gives it, not the raw message.
    EXPECT_EQ(log.Texts().back(), CleanLogText(cases[2].message));
    EXPECT_TRUE(fs::is_regular_file(inTheWay));
}

TEST_F(OpenItemsTest, AListWithEveryNumberTakenMakesNoFolderAndAsksNoName)
{
    OpenFolder(state, ui, UserFolders());
    std::vector<FolderItem> everyNumber;
    // Fills the numbers 0 to 9999, which leaves none free for a new folder.
    for (int number = 0; number < 10000; ++number) {
        everyNumber.push_back({number, "F" + std::to_string(number), {}, {}, false});
    }
    // Only the list in memory is filled; the card keeps its two folders, so the refusal must come
    // from the numbers in the list.
    state.items.Assign(std::move(everyNumber));
    const std::vector<UserFolder> treeBefore = state.tree.userFolders;
    const fs::path parent = card.Folder(UserFolders()).GetFolderPath();
    const std::set<fs::path> entriesBefore = Entries(parent);
    ui.nameAnswers = {"never asked"};

    const Outcome outcome = CreateUserFolder(state, ui);

    EXPECT_TRUE(outcome.refused);
    EXPECT_TRUE(outcome.Failed());
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::UserFolderListFull)}));
    EXPECT_TRUE(ui.askedNames.empty());
    // The answer is still waiting, a second sign that the refusal came before the question.
    EXPECT_EQ(ui.nameAnswers.size(), 1u);
    EXPECT_EQ(Entries(parent), entriesBefore);
    EXPECT_EQ(state.items.Size(), 10000u);
    EXPECT_EQ(state.tree.userFolders, treeBefore);
    EXPECT_FALSE(state.listChanged);
}

TEST_F(OpenItemsTest, OutsideTheUserFolderListNoFolderIsMade)
{
    // B is an ordinary folder, so the call must do nothing: no question, no message and no new
    // item.
    OpenFolder(state, ui, "B");

    const Outcome outcome = CreateUserFolder(state, ui);

    EXPECT_TRUE(outcome.items.empty());
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_TRUE(ui.askedNames.empty());
    EXPECT_EQ(state.items.Size(), 3u);
}

// An item the desktop has no program for, one without a data file and one
// whose data file is a FIFO are each named in one message and logged; the
// FIFO is never handed to the desktop, whose program would wait on it.
TEST_F(OpenItemsTest, AnItemThatCannotBeOpenedIsNamedWithTheReason)
{
    const CFolderDef b = card.Folder("B");
    const fs::path zero = card.WriteDataFile(b, 0);
    // Hides the fixture's member of the same name, so the comparison below reads the lines caught
    // from here on.
    LogCapture log;
    OpenFolder(state, ui, "B");
    state.items.SetAllChecked(true);
    // The fake desktop now refuses every file but still records it, which is why zero appears in
    // openedFiles below.
    ui.desktopOpensFiles = false;
    // FAT and Windows hold no FIFO: there item 2 simply has no data file.
    const bool fifo = HoldsFifos(zero.parent_path());
#ifndef _WIN32
    // The FIFO is made after the folder was opened, yet its own reason is expected: the file must
    // be looked up again when opening.
    if (fifo) {
        ASSERT_EQ(::mkfifo((zero.parent_path() / "B0002.JPG").c_str(), 0600), 0);
    }
#endif

    const Outcome outcome = OpenItems(state, ui, state.items.CheckedNumbers());

    EXPECT_EQ(ui.openedFiles, std::vector<fs::path>{zero});
    std::vector<std::string> lines = {"zero : " + Text(SystemText::NoProgramToOpen),
                                      "one : " + SystemErrorReason(platform::NotFoundErrorCode())};
    lines.push_back("two : " + (fifo ? Text(SystemText::RefusedFifo) : SystemErrorReason(platform::NotFoundErrorCode())));
    std::string message = Text(SystemText::OpenFailuresHeader);
    std::vector<std::string> logged;
    // The user gets one message, a header and a line for each item, while the log gets a separate
    // entry per item with its own prefix.
    for (const std::string& line : lines) {
        message += "\n" + line;
        logged.push_back(CleanLogText(Text(SystemText::OpenFailedLog) + line));
    }
    EXPECT_EQ(outcome.messages, std::vector<std::string>{message});
    EXPECT_EQ(log.Texts(), logged);
    EXPECT_TRUE(outcome.Failed());
}
