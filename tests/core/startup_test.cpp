/*
 * Checks how the program starts: a card folder argument becomes an absolute, plain path, a card
 * folder that is no folder ends the start with a message, and a good start fills the list only in
 * a second step. The startup tests build a temporary program folder with a model file, attach a
 * fake window to the state, initialise the environment and set the card folders, in that order,
 * before running the sequence.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_main_window.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(CardFolderArgument, IsMadeAbsoluteAndPlain)
{
    const fs::path cwd = fs::current_path();
    const fs::path root = cwd.root_path();
    const struct {
        fs::path argument;
        fs::path folder;
    } cases[] = {
        {"card", cwd / "card"},
        {"./cards/../card/", cwd / "card"},
        {root / "media/u/CARD/", root / "media" / "u" / "CARD"},
        {root / "media/u/./CARD", root / "media" / "u" / "CARD"},
        {root, root},
    };
    for (const auto& [argument, folder] : cases) {
        EXPECT_EQ(CardFolderFromArgument(argument), folder) << argument;
    }
}

TEST(Startup, ACardFolderThatIsNoFolderEndsTheStartWithItsName)
{
    const TempDir program;
    program.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
    const fs::path file = program.WriteFile("card.img", "");
    for (const fs::path& folder : {program.path() / "gone", file}) {
        LogCapture log;
        FakeMainWindow window;
        AppState state;
        state.mainDlg = &window;
        InitProgramEnvironment(state, program.path());
        // The first folder is good, so one bad entry is enough to end the start. The bad one is
        // either missing or a plain file, so existing alone does not satisfy the check.
        state.cardFolders = {program.path(), folder};

        EXPECT_FALSE(RunStartupSequence(state)) << folder;

        const std::string text = Text(SystemText::CardFolderMissing) + NativePathToCp932Lossy(folder);
        EXPECT_EQ(window.messages, std::vector<std::string>{text}) << folder;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{text}) << folder;
    }
}

TEST(Startup, TheFirstFolderIsReadOnlyAfterTheWindowIsSetUp)
{
    const TempDir program;
    program.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
    const FixtureCard card;
    card.WriteMgr(card.Folder("A"), 0, {{0, "first"}, {1, "second"}});
    FakeMainWindow window;
    AppState state;
    state.mainDlg = &window;
    InitProgramEnvironment(state, program.path());
    state.cardFolders = {card.root()};

    ASSERT_TRUE(RunStartupSequence(state));
    EXPECT_EQ(window.list.RowCount(), 0);
    EXPECT_EQ(window.freeSpaceText, "unset");
    EXPECT_FALSE(state.ready);

    ShowStartupFolder(state);

    EXPECT_EQ(window.list.RowCount(), 2);
    EXPECT_EQ(window.list.CellText(1, 0), "second");
    EXPECT_NE(window.freeSpaceText, "unset");
    EXPECT_TRUE(state.ready);
}
