/*
 * Tests OpenThread, which acts on the folder shown in the list: in an item folder it opens the
 * data files of the checked rows, and in the list of user folders it asks for a name and makes a
 * new folder. A fake window supplies the answers and records opened files, prompts and messages,
 * so a test sets its answers before the call and reads the records after it.
 */
#include "config/folder_def.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "fixture_card.h"
#include "fixture_window.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/folder_tree.h"
#include "ops/open_items.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string& UserFolders()
{
    return Text(SystemText::UserFolderSection);
}

// A fixture card with three items in folder B and the user folders 0 and 2.
struct OpenItemsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    FakeMainWindow window;
    AppState state;

    OpenItemsTest()
    {
        ShowFixtureCard(state, window, card);
        card.WriteMgr(card.Folder("B"), 0, {{0, "zero"}, {1, "one"}, {2, "two"}});
        card.WriteMgr(card.Folder(UserFolders()), 0, {{0, "Trip"}, {2, "Work"}});
        BuildFolderTree(state);
    }

    std::vector<std::string> Column(int column) { return ColumnTexts(window.list, column); }
};

} // namespace

TEST_F(OpenItemsTest, OpensTheCheckedItemsDataFilesInListOrder)
{
    const CFolderDef b = card.Folder("B");
    const fs::path two = card.WriteDataFile(b, 2);
    // Item 0 gets a file with a different extension, which has to be found and opened as well.
    std::ofstream(b.GetFolderPath() / "B0000.JPEG") << "another extension";
    OpenFolder(state, window, "B");
    window.list.SetChecked(0, true);
    window.list.SetChecked(2, true);
    // Row 1 is selected but not checked, and must not be opened: the check marks decide.
    window.list.SelectRow(1);

    OpenThread(state);

    EXPECT_EQ(window.openedFiles, (std::vector<fs::path>{b.GetFolderPath() / "B0000.JPEG", two}));
    EXPECT_FALSE(state.listChanged);
}

TEST_F(OpenItemsTest, ANewUserFolderTakesTheLowestFreeNumberAndIsMadeOnTheCard)
{
    OpenFolder(state, window, UserFolders());
    window.nameAnswers = {"Music"};

    OpenThread(state);

    EXPECT_EQ(window.askedNames, (std::vector<std::string>{""}));
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"Trip", "Work", "Music"}));
    // Numbers 0 and 2 are taken, so the new folder fills the gap at 1, while its row is added at
    // the end.
    EXPECT_EQ(Column(ItemListControl::kNumberColumn), (std::vector<std::string>{"0", "2", "1"}));
    EXPECT_TRUE(fs::is_directory(card.Folder(UserFolders(), 1).GetFolderPath()));
    EXPECT_TRUE(state.listChanged);

    // Leaving the folder and coming back fills the list anew, now in number order, and shows that
    // the new name was kept.
    OpenFolder(state, window, "B");
    OpenFolder(state, window, UserFolders());
    EXPECT_EQ(Column(ItemListControl::kNameColumn), (std::vector<std::string>{"Trip", "Music", "Work"}));

    // An empty folder already under the next number is taken as the new one.
    fs::create_directories(card.Folder(UserFolders(), 3).GetFolderPath());
    window.nameAnswers = {"Films"};
    OpenThread(state);
    EXPECT_EQ(Column(ItemListControl::kNumberColumn).back(), "3");
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(OpenItemsTest, NoRowForAFolderThatCannotBeMadeOrHasNoName)
{
    OpenFolder(state, window, UserFolders());
    // Number 1 is the lowest free one, so a plain file at that path blocks the folder that the
    // next name would get.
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
    for (const auto& c : cases) {
        window.messages.clear();
        window.nameAnswers = {c.answer};

        OpenThread(state);

        EXPECT_EQ(window.list.RowCount(), 2);
        EXPECT_FALSE(state.listChanged);
        EXPECT_EQ(window.messages, c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
    }
    // Compared in its cleaned form, since the log holds the message after CleanLogText while the
    // window shows it unchanged.
    EXPECT_EQ(log.Texts().back(), CleanLogText(cases[2].message));
    EXPECT_TRUE(fs::is_regular_file(inTheWay));
}
