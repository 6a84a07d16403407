#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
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
        FakeInteraction ui;
        AppState state;
        InitProgramEnvironment(state, program.path());
        state.cardFolders = {program.path(), folder};

        EXPECT_FALSE(RunStartupSequence(state, ui)) << folder;

        const std::string text = Text(SystemText::CardFolderMissing) + NativePathToCp932Lossy(folder);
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

    const std::optional<RewriteOptions> options = RunStartupSequence(state, ui);
    ASSERT_TRUE(options);
    EXPECT_EQ(*options, RewriteOptions{});
    EXPECT_EQ(state.model, "FIXTURE");
    EXPECT_EQ(state.tree.selected, (FolderRef{"A", std::nullopt}));
    EXPECT_TRUE(state.items.Empty());
    EXPECT_FALSE(state.freeBytes);
    EXPECT_TRUE(ui.messages.empty());

    ShowStartupFolder(state);

    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(state.items.Find(1)->name, "second");
    EXPECT_TRUE(state.freeBytes);
}
