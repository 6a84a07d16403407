/*
 * Runs a copy of quillfern-cli with the eject command against a mock udisks service, then checks
 * the exit status, both outputs and the calls the mock received. An EjectCase sets how the mock
 * behaves and whether it knows the card's folder, and one test body serves all cases. The mock
 * must be ready before the program starts, since that run is what fills its call list.
 */
#include "demo_card.h"
#include "mock_udisks.h"
#include "program_run.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct EjectCase {
    const char* behaviour;
    // Whether the mock knows the card's folder as its card reader's mount point.
    bool cardKnown;
    int status;
    // What the output and the error output must hold.
    std::string out;
    std::vector<std::string> err;
    std::vector<std::string> calls;
};

class CliEjectTest : public ::testing::TestWithParam<EjectCase> {
protected:
    void SetUp() override
    {
        // When this fails, gtest skips the test body too, so no case runs on a half-made card.
        ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
        fs::create_directories(programDir);
        fs::copy_file(QUILLFERN_CLI, program);
    }

    // Stays the first member: the paths below are built from it, and members are initialised in
    // the order they are declared.
    const TempDir scratch;
    const fs::path card = scratch.path() / "MINISD";
    const fs::path programDir = scratch.path() / "program";
    const fs::path program = programDir / "quillfern-cli";
};

TEST_P(CliEjectTest, EjectAsksUdisksAndSaysWhatBecameOfTheCard)
{
    const EjectCase& expected = GetParam();
    const fs::path mountPoint = expected.cardKnown ? card : scratch.path() / "elsewhere";
    MockUdisks udisks(scratch.path(), mountPoint, expected.behaviour);
    ASSERT_TRUE(udisks.Ready()) << "dbus-daemon and python3-dbus start the stand-in service";

    const ProgramRun run = RunProgram(program, {"--ini", QUILLFERN_INI_DIR, "--card", card.string(), "eject"},
                                      scratch.path());

    EXPECT_EQ(run.status, expected.status) << run.err;
    EXPECT_NE(run.out.find(expected.out), std::string::npos) << run.out;
    for (const std::string& text : expected.err) {
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
    // The whole list counts, in order: Unmount comes before PowerOff, a busy card gets no
    // PowerOff, and an unknown one gets no call.
    EXPECT_EQ(udisks.Calls(), expected.calls);
}

const std::string kUnmount = std::string("Unmount ") + MockUdisks::kCardBlock;
const std::string kPowerOff = std::string("PowerOff ") + MockUdisks::kCardDrive;

INSTANTIATE_TEST_SUITE_P(
    Udisks, CliEjectTest,
    ::testing::Values(EjectCase{"eject", true, 0, "のminiSDカードを安全に取り外せます", {}, {kUnmount, kPowerOff}},
                      // The refusal names what the system said; the reader is left powered.
                      EjectCase{"busy", true, 1, "", {"は使用中のため取り外せません", "target is busy"}, {kUnmount}},
                      EjectCase{"eject", false, 1, "", {"は取り外しできるドライブではありません"}, {}}));

} // namespace
