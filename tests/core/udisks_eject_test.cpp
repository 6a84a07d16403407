#include "mock_udisks.h"
#include "platform/card_eject.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct EjectCase {
    const char* behaviour;
    // Whether the card's own mount point is asked for, or a folder udisks2 does not know.
    bool atMountPoint;
    platform::EjectStatus status;
    // What the system's words must hold; empty for none at all.
    std::string detail;
    std::vector<std::string> calls;
};

class UdisksEjectTest : public ::testing::TestWithParam<EjectCase> {};

TEST_P(UdisksEjectTest, AsksUdisksForTheCardsOwnDevices)
{
    // The card machine of scripts/test-vfat boots without a bus; scripts/setup-deps installs one here.
    if (!fs::exists("/usr/bin/dbus-daemon")) {
        GTEST_SKIP() << "no dbus-daemon on this machine to run a stand-in udisks2 on";
    }
    const EjectCase& expected = GetParam();
    TempDir scratch;
    const fs::path mountPoint = scratch.path() / "media" / "CARD";
    const fs::path elsewhere = scratch.path() / "media" / "FOLDER";
    fs::create_directories(mountPoint);
    fs::create_directories(elsewhere);
    MockUdisks udisks(scratch.path(), mountPoint, expected.behaviour);
    ASSERT_TRUE(udisks.Ready()) << "dbus-daemon and python3-dbus start the stand-in service";

    // A trailing separator names the same mount point.
    const fs::path asked = expected.atMountPoint ? mountPoint / "" : elsewhere;
    const platform::EjectResult result = platform::SystemCardEjector()->Eject(asked);

    EXPECT_EQ(result.status, expected.status);
    if (expected.detail.empty()) {
        EXPECT_EQ(result.detail, "");
    } else {
        EXPECT_NE(result.detail.find(expected.detail), std::string::npos) << result.detail;
    }
    EXPECT_EQ(udisks.Calls(), expected.calls);
}

const std::string kUnmount = std::string("Unmount ") + MockUdisks::kCardBlock;
const std::string kPowerOff = std::string("PowerOff ") + MockUdisks::kCardDrive;

INSTANTIATE_TEST_SUITE_P(
    Udisks, UdisksEjectTest,
    ::testing::Values(EjectCase{"eject", true, platform::EjectStatus::Ejected, "", {kUnmount, kPowerOff}},
                      // Refused: the reader is never powered off under a mounted card.
                      EjectCase{"busy", true, platform::EjectStatus::Busy, "target is busy", {kUnmount}},
                      // Unmounted, the card may be pulled even though the reader stays on.
                      EjectCase{"no-power-off", true, platform::EjectStatus::Ejected, "the hub refused",
                                {kUnmount, kPowerOff}},
                      EjectCase{"eject", false, platform::EjectStatus::NotRemovable, "", {}}));

TEST(SyncVolumeTest, WritesOutTheVolumeOfAFolder)
{
    TempDir folder;
    EXPECT_TRUE(platform::SyncVolume(folder.path()));
    EXPECT_FALSE(platform::SyncVolume(folder.path() / "missing"));
}

} // namespace
