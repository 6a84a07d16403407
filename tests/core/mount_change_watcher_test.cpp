/*
 * Tests that MountChangeWatcher reports the mounted card roots when they differ from those it saw
 * last, and std::nullopt otherwise. Most of the logic runs against a simulated mountinfo table and
 * sysfs tree passed to the constructor, while one test makes a real bind mount and waits for the
 * system's signal.
 */
#include "platform/platform.h"

#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <poll.h>
#include <sys/mount.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(MountChangeWatcher, NothingChangedSinceItStarted)
{
    platform::MountChangeWatcher watcher;

    EXPECT_EQ(watcher.ChangedCardRoots(), std::nullopt);
}

#ifndef _WIN32

// A sysfs tree with one removable disk 8:16 and one fixed disk 8:0, as the kernel links them.
fs::path MakeSysfs(const fs::path& sys)
{
    const struct {
        const char* device;
        const char* name;
        const char* removable;
    } disks[] = {{"8:0", "sda", "0"}, {"8:16", "sdb", "1"}};
    fs::create_directories(sys / "dev" / "block");
    for (const auto& disk : disks) {
        const fs::path folder = sys / "devices" / "platform" / "host" / "block" / disk.name;
        fs::create_directories(folder);
        std::ofstream(folder / "removable") << disk.removable << "\n";
        // The link target is relative to the folder that holds the link: from dev/block, two
        // levels up is the root of the simulated tree.
        fs::create_directory_symlink(fs::path("../../devices/platform/host/block") / disk.name,
                                     sys / "dev" / "block" / disk.device);
    }
    return sys;
}

std::string MountLine(int id, const std::string& device, const std::string& mountPoint)
{
    // Follows the layout of /proc/self/mountinfo: id, parent id, device number, root, mount point,
    // options, then the file system type, source and its options after the dash.
    return std::to_string(id) + " 1 " + device + " / " + mountPoint + " rw,relatime - vfat /dev/x rw\n";
}

TEST(MountChangeWatcher, ReportsTheCardRootsOnlyWhenTheyChange)
{
    TempDir dir;
    if (IsOnFat(dir.path())) {
        GTEST_SKIP() << "the simulated sysfs needs links and ':' in names, which FAT cannot hold";
    }
    const fs::path sys = MakeSysfs(dir.path() / "sys");
    const std::string system = MountLine(20, "8:0", "/");
    const fs::path table = dir.WriteFile("mountinfo", system);
    // Constructed while the table lists the fixed disk alone, so that state is the baseline for
    // the first step.
    platform::MountChangeWatcher watcher(table, sys);

    const struct {
        const char* name;
        std::string mountinfo;
        std::optional<std::vector<fs::path>> changed;
    } steps[] = {
        {"a card is mounted", system + MountLine(30, "8:16", "/media/u/CARD"),
         std::vector<fs::path>{"/media/u/CARD"}},
        {"a share and a loop device come", system + MountLine(31, "0:50", "/net") + MountLine(30, "8:16", "/media/u/CARD"),
         std::nullopt},
        {"the fixed disk mounts again elsewhere", system + MountLine(32, "8:0", "/mnt/data") + MountLine(30, "8:16", "/media/u/CARD"),
         std::nullopt},
        {"the card is taken out", system, std::vector<fs::path>{}},
        {"nothing more", system, std::nullopt},
    };
    // The steps share one watcher and build on each other. Taking the card out gives an empty
    // list, which is a change; the same table again gives std::nullopt.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        std::ofstream(table, std::ios::trunc) << step.mountinfo;

        EXPECT_EQ(watcher.ChangedCardRoots(), step.changed);
    }
}

TEST(MountChangeWatcher, TheSystemsTableSignalsAMount)
{
    platform::MountChangeWatcher watcher;
    ASSERT_GE(watcher.NativeHandle(), 0);
    TempDir dir;
    const fs::path source = dir.path() / "card";
    const fs::path target = dir.path() / "mount point";
    fs::create_directories(source);
    fs::create_directories(target);
    // Mounting needs privileges that a test run often lacks, so a refusal skips the test instead
    // of failing it.
    if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "no bind mount allowed here: " << platform::SystemErrorText(errno);
    }
    // The kernel marks a change of the mount table with POLLPRI, not with POLLIN, as the table is
    // readable at any time.
    pollfd signal{static_cast<int>(watcher.NativeHandle()), POLLPRI, 0};
    // The timeout only keeps a broken signal from hanging the test; a mount signals at once.
    const int ready = ::poll(&signal, 1, 10000);
    ::umount(target.c_str());

    // Checked after the unmount, so that a failure here does not leave the folder mounted when
    // TempDir is removed.
    EXPECT_EQ(ready, 1);
    EXPECT_NE(signal.revents & POLLPRI, 0);
    // A folder bound elsewhere is no card.
    EXPECT_EQ(watcher.ChangedCardRoots(), std::nullopt);
}

#endif

} // namespace
