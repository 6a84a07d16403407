/*
 * Feeds FindRemovableMounts a hand-written mountinfo text and a small sysfs tree, so no real
 * device is needed. Each mount line carries a device number; the tree's link of that name leads to
 * the disk folder, whose bus, removable flag or card type decides whether the mount point is
 * listed. The disks must therefore be added to the tree before the text is searched.
 */
#include "platform/posix/removable_mounts.h"

#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNeedsLinks = "the simulated sysfs needs links and ':' in names, which FAT cannot hold";

// Creates the missing parent folders too, so naming one file is enough to build a whole device
// path.
void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A sysfs tree in miniature: each block device is a folder below devices/
// that dev/block/MAJ:MIN links to, as the kernel lays it out.
class SysfsTree {
public:
    explicit SysfsTree(fs::path root) : m_root(std::move(root)) { fs::create_directories(m_root / "dev" / "block"); }

    const fs::path& root() const { return m_root; }

    // A whole disk below devices/, with its removable flag.
    fs::path AddDisk(const fs::path& devicePath, const std::string& device, const char* removable)
    {
        const fs::path disk = m_root / "devices" / devicePath;
        // The flag ends in a newline, as sysfs attributes do, so the reader has to cope with it.
        WriteText(disk / "removable", std::string(removable) + "\n");
        Link(device, disk);
        return disk;
    }

    // A partition is a folder inside its disk's folder and has no removable flag of its own; that
    // has to be looked up on the disk above it.
    void AddPartition(const fs::path& disk, const std::string& name, const std::string& device)
    {
        WriteText(disk / name / "partition", "1\n");
        Link(device, disk / name);
    }

private:
    void Link(const std::string& device, const fs::path& target)
    {
        const fs::path link = m_root / "dev" / "block" / device;
        // The link is relative, as in the real sysfs: 8:17 points to ../../devices/… from
        // dev/block. Resolving it gives a path below the tree's root, where the bus names can be
        // read.
        fs::create_directory_symlink(target.lexically_relative(link.parent_path()), link);
    }

    fs::path m_root;
};

// One line of /proc/self/mountinfo. The lone hyphen ends the optional fields, here shared:1, and
// the type and source follow it. Id 40 on 8:17 gives "40 1 8:17 / /media/user/READER rw,relatime
// shared:1 - vfat /dev/sdb1 rw".
std::string MountLine(int id, const std::string& device, const std::string& root, const std::string& mountPoint,
                      const std::string& type, const std::string& source)
{
    return std::to_string(id) + " 1 " + device + " " + root + " " + mountPoint + " rw,relatime shared:1 - " + type
        + " " + source + " rw\n";
}

std::vector<fs::path> Find(const std::string& mountinfo, const fs::path& sysRoot)
{
    std::istringstream in(mountinfo);
    return platform::FindRemovableMounts(in, sysRoot);
}

TEST(FindRemovableMounts, ListsCardReadersSdSlotsAndRemovableDisksInOrder)
{
    TempDir dir;
    if (IsOnFat(dir.path())) {
        GTEST_SKIP() << kNeedsLinks;
    }
    SysfsTree sys(dir.path() / "sys");
    const fs::path systemDisk =
        sys.AddDisk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0", "0");
    sys.AddPartition(systemDisk, "sda2", "8:2");
    // Card readers often report fixed media; the USB bus gives them away.
    const fs::path reader = sys.AddDisk(
        "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb", "8:16", "0");
    sys.AddPartition(reader, "sdb1", "8:17");
    const fs::path sdSlot = sys.AddDisk("pci0000:00/0000:00:1c.0/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0", "179:0", "0");
    sys.AddPartition(sdSlot, "mmcblk0p1", "179:1");
    // Two levels up from block/mmcblk0 is mmc0:aaaa, the folder of the card itself, which holds
    // its type.
    WriteText(sdSlot.parent_path().parent_path() / "type", "SD\n");
    // Three levels up from the disk folder is mmc0, so the link leads back to mmc0:aaaa and
    // device/type can be read from the disk. The eMMC below is built the same way and differs in
    // the text SD or MMC.
    fs::create_directory_symlink("../../../mmc0:aaaa", sdSlot / "device");
    // Soldered eMMC storage sits in an mmcblk slot too, but is no card.
    const fs::path emmc = sys.AddDisk("platform/mmc1/mmc1:0001/block/mmcblk1", "179:8", "0");
    sys.AddPartition(emmc, "mmcblk1p1", "179:9");
    WriteText(emmc.parent_path().parent_path() / "type", "MMC\n");
    fs::create_directory_symlink("../../../mmc1:0001", emmc / "device");
    // On a SATA path, so only the flag 1 marks it. It has no partition: the whole disk is mounted.
    sys.AddDisk("pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sdc", "8:32", "1");

    // Left out of the result are the fixed system disk, the tmpfs and 8:48, whose numbers have no
    // link in the tree, the mount of the subfolder /DCIM, the eMMC, the repeated READER line and
    // the garbled one. The rest keep the order of the text.
    const std::string mountinfo = MountLine(27, "8:2", "/", "/", "ext4", "/dev/sda2")
        + MountLine(28, "0:25", "/", "/run/user/1000", "tmpfs", "tmpfs")
        + MountLine(40, "8:17", "/", "/media/user/READER", "vfat", "/dev/sdb1")
        + MountLine(41, "8:17", "/DCIM", "/mnt/photos", "vfat", "/dev/sdb1")
        + MountLine(42, "179:9", "/", "/data", "ext4", "/dev/mmcblk1p1")
        + MountLine(43, "179:1", "/", "/run/media/user/SDCARD", "vfat", "/dev/mmcblk0p1")
        + MountLine(44, "8:17", "/", "/media/user/READER", "vfat", "/dev/sdb1")
        + MountLine(45, "8:48", "/", "/media/user/GONE", "vfat", "/dev/sdd")
        + MountLine(46, "8:32", "/", "/media/user/MY\\040CARD", "vfat", "/dev/sdc") + "garbled line\n";

    const std::vector<fs::path> expected = {"/media/user/READER", "/run/media/user/SDCARD", "/media/user/MY CARD"};
    EXPECT_EQ(Find(mountinfo, sys.root()), expected);
}

// A backslash and three octal digits stand for one byte: \040 is 32, a space, and \134 is 92, a
// backslash. Two digits are too few, and \477 would be 319, more than a byte holds, so both stay
// as written.
TEST(FindRemovableMounts, DecodesTheEscapesOfMountPoints)
{
    TempDir dir;
    if (IsOnFat(dir.path())) {
        GTEST_SKIP() << kNeedsLinks;
    }
    SysfsTree sys(dir.path() / "sys");
    sys.AddDisk("pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sdc", "8:32", "1");
    const struct {
        const char* written;
        const char* meant;
    } cases[] = {
        {"/media/MY\\040CARD", "/media/MY CARD"},
        {"/media/TAB\\011CARD", "/media/TAB\tCARD"},
        {"/media/LINE\\012CARD", "/media/LINE\nCARD"},
        {"/media/BACK\\134SLASH", "/media/BACK\\SLASH"},
        {"/media/A\\040B\\040C", "/media/A B C"},
        {"/media/END\\04", "/media/END\\04"},
        {"/media/NOT\\477BYTE", "/media/NOT\\477BYTE"},
    };
    for (const auto& [written, meant] : cases) {
        SCOPED_TRACE(written);
        const std::vector<fs::path> expected = {meant};
        EXPECT_EQ(Find(MountLine(50, "8:32", "/", written, "vfat", "/dev/sdc"), sys.root()), expected);
    }
}

TEST(FindRemovableMounts, LooksForTheUsbBusOnlyBelowTheSysfsRoot)
{
    TempDir dir;
    if (IsOnFat(dir.path())) {
        GTEST_SKIP() << kNeedsLinks;
    }
    // The tree's own root lies below a folder called usb1, so a search through the whole path
    // would take every disk for a USB one.
    SysfsTree sys(dir.path() / "usb1" / "sys");
    sys.AddDisk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0", "0");
    // The name usbmisc begins like a bus but is none. Both disks have the flag 0, so only a false
    // match on the bus could list them.
    sys.AddDisk("pci0000:00/0000:00:14.0/usbmisc/block/sdb", "8:16", "0");

    const std::string mountinfo = MountLine(27, "8:0", "/", "/", "ext4", "/dev/sda")
        + MountLine(28, "8:16", "/", "/mnt/b", "ext4", "/dev/sdb");
    EXPECT_TRUE(Find(mountinfo, sys.root()).empty());
}

} // namespace
