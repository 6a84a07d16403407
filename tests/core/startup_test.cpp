/*
 * Follows the start of the program from the card folder argument to the first folder on show.
 * InitProgramEnvironment and the list of card folders prepare the state, RunStartupSequence checks
 * the folders and selects model and folder, and ShowStartupFolder reads the items. The tests give
 * it temporary program folders and cards, and watch the state, the messages to the user and the
 * log.
 */
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "file_system.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

TEST(CardFolderArgument, IsMadeAbsoluteAndPlain)
{
    const fs::path cwd = fs::current_path();
    // Taking the root from the current folder gives the absolute cases a drive on Windows and a
    // plain slash elsewhere.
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
    // Two ways to be no folder: nothing under the name, and an ordinary file.
    for (const fs::path& folder : {program.path() / "gone", file}) {
        LogCapture log;
        FakeInteraction ui;
        AppState state;
        InitProgramEnvironment(state, program.path());
        // The first entry is an existing folder, so the check has to go beyond the first one and
        // the message has to name the second.
        state.cardFolders = {program.path(), folder};

        EXPECT_FALSE(RunStartupSequence(state, ui)) << folder;

        const std::string text = Text(SystemText::CardFolderMissing) + NativePathToCp932Lossy(folder);
        // The user and the log get the same text, once each.
        EXPECT_EQ(ui.messages, std::vector<std::string>{text}) << folder;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{text}) << folder;
    }
}

TEST(Startup, TheFirstFolderIsReadOnlyWhenTheStartupFolderIsShown)
{
    const TempDir program;
    program.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
    const FixtureCard card;
    card.WriteMgr(card.Folder("A"), 0, {{0, "first"}, {1, "second"}});
    FakeInteraction ui;
    AppState state;
    InitProgramEnvironment(state, program.path());
    state.cardFolders = {card.root()};

    const std::optional<TransferOptions> options = RunStartupSequence(state, ui);
    ASSERT_TRUE(options);
    EXPECT_EQ(*options, TransferOptions{});
    EXPECT_EQ(state.model, "FIXTURE");
    EXPECT_EQ(state.tree.selected, (FolderRef{"A", std::nullopt}));
    // The folder is already selected, yet neither its items nor the free space has been read.
    EXPECT_TRUE(state.items.Empty());
    EXPECT_FALSE(state.freeBytes);
    EXPECT_TRUE(ui.messages.empty());

    ShowStartupFolder(state);

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(state.items.Find(1)->name, "second");
    EXPECT_TRUE(state.freeBytes);
}

// A FIFO under the name of Setting.ini, of a model definition or of the first
// folder's MGR file holds nothing up: each is no file and is left alone,
// the first MGR file's failure logged. Were one waited on, the test would
// not end (its CTest time limit ends it then).
TEST(Startup, FifosUnderTheNamesOfItsFilesHoldNothingUp)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in its file systems";
#else
    const TempDir program;
    program.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
    const FixtureCard card;
    const CFolderDef a = card.Folder("A");
    // The folder has to exist before it can be tested for FIFOs and before one can be made in it.
    fs::create_directories(a.GetFolderPath());
    if (!HoldsFifos(program.path()) || !HoldsFifos(a.GetFolderPath())) {
        GTEST_SKIP() << "no FIFOs on this file system (FAT)";
    }
    const fs::path mgr = a.GetMgrFilePath(0);
    // OTHER.ini lies beside the real FIXTURE.ini, so the search for models has to pass over the
    // FIFO and still find the usable definition.
    for (const fs::path& fifo : {program.path() / "Setting.ini", program.path() / "ini" / "OTHER.ini", mgr}) {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    }
    LogCapture log;
    FakeInteraction ui;
    AppState state;
    InitProgramEnvironment(state, program.path());
    state.cardFolders = {card.root()};

    ASSERT_TRUE(RunStartupSequence(state, ui));
    ShowStartupFolder(state);

    EXPECT_EQ(state.model, "FIXTURE");
    EXPECT_EQ(state.tree.selected, (FolderRef{"A", std::nullopt}));
    EXPECT_TRUE(state.items.Empty());
    const std::vector<std::string> texts = log.Texts();
    // The log may hold other texts as well, so the failure is searched for and not compared with
    // the whole list.
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text(SystemText::MgrOpenFailed) + NativePathToCp932Lossy(mgr)),
              texts.end());
#endif
}
