// Drives the core's MGR writer and FAT attribute calls on a real vfat mount
// inside the scripts/test-vfat virtual machine, where the host cannot reach:
//   fat_probe pattern old|new           the bytes of a test MGR image, to stdout
//   fat_probe replace MGR old|new       one ReplaceMgrFile, then the machine is cut off
//   fat_probe replace-loop MGR          replaces by turns until the power is cut
//   fat_probe attributes FOLDER         MakeFileHidden / MakeFileNormal as FAT keeps them
//   fat_probe commit-seed ROOT          a folder under ROOT with 100 MGR files of the old rows and their data files
//   fat_probe commit-loop ROOT          commits of the new and the old rows by turns until the power is cut
//   fat_probe commit-check ROOT         every MGR file holds the old or the new rows whole, each row its data file
#include "card/card_items.h"
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_file.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <iterator>
#include <string_view>
#include <set>
#include <vector>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every byte depends on its offset, so a cut, shifted or mixed file never
// passes for either image.
MgrImage Pattern(std::string_view which)
{
    const unsigned step = which == "old" ? 7 : 13;
    const unsigned seed = which == "old" ? 0x11 : 0x5a;
    MgrImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>((i * step + seed) ^ (i >> 8));
    }
    return image;
}

bool IsPatternName(std::string_view which)
{
    return which == "old" || which == "new";
}

int WritePattern(std::string_view which)
{
    const MgrImage image = Pattern(which);
    return std::fwrite(image.data(), 1, image.size(), stdout) == image.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

int ReplaceOnce(const fs::path& mgr, std::string_view which)
{
    const bool replaced = ReplaceMgrFile(mgr, Pattern(which));
    std::printf("@@qf replaced %s %s\n", std::string(which).c_str(), replaced ? "ok" : "failed");
    std::fflush(stdout);
    return replaced ? 0 : 1;
}

int ReplaceForever(const fs::path& mgr)
{
    std::printf("@@qf replacing\n");
    std::fflush(stdout);
    for (unsigned long round = 0;; ++round) {
        if (!ReplaceMgrFile(mgr, Pattern(round % 2 == 0 ? "new" : "old"))) {
            std::printf("@@qf replace failed in round %lu\n", round);
            return 1;
        }
    }
}

std::optional<std::uint32_t> Attributes(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::uint32_t attributes = 0;
    const bool read = ::ioctl(descriptor, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0;
    ::close(descriptor);
    return read ? std::optional<std::uint32_t>(attributes) : std::nullopt;
}

bool SetAttributes(const fs::path& file, std::uint32_t attributes)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool set = ::ioctl(descriptor, FAT_IOCTL_SET_ATTRIBUTES, &attributes) == 0;
    ::close(descriptor);
    return set;
}

class AttributeChecks {
public:
    // Prints what FAT holds after the step, so a failure shows the real bits.
    void Expect(const char* step, bool succeeded, const fs::path& file, std::uint32_t wanted)
    {
        const int cause = errno;
        const std::optional<std::uint32_t> held = Attributes(file);
        const bool good = succeeded && held == wanted;
        std::printf("%s %s: call %s, attributes %s0x%02x, wanted 0x%02x\n", good ? "ok  " : "FAIL", step,
                    succeeded ? "succeeded" : std::strerror(cause), held ? "" : "unreadable ",
                    held.value_or(0), wanted);
        m_failures += good ? 0 : 1;
    }
    void Expect(const char* step, bool holds)
    {
        std::printf("%s %s\n", holds ? "ok  " : "FAIL", step);
        m_failures += holds ? 0 : 1;
    }
    int Failures() const { return m_failures; }

private:
    int m_failures = 0;
};

bool NewFile(const fs::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "x";
    return static_cast<bool>(out);
}

int CheckAttributes(const fs::path& folder)
{
    AttributeChecks checks;
    const fs::path file = folder / "ATTRS.MGR";
    checks.Expect("a new file", NewFile(file), file, ATTR_ARCH);
    checks.Expect("MakeFileHidden", platform::MakeFileHidden(file), file, ATTR_ARCH | ATTR_HIDDEN);
    checks.Expect("MakeFileHidden again", platform::MakeFileHidden(file), file, ATTR_ARCH | ATTR_HIDDEN);
    checks.Expect("MakeFileNormal of a hidden file", platform::MakeFileNormal(file), file, ATTR_ARCH);

    std::error_code error;
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
    checks.Expect("chmod a-w", !error, file, ATTR_ARCH | ATTR_RO);
    checks.Expect("MakeFileHidden of a read-only file", platform::MakeFileHidden(file), file,
                  ATTR_ARCH | ATTR_RO | ATTR_HIDDEN);
    checks.Expect("MakeFileNormal of a hidden read-only file", platform::MakeFileNormal(file), file, ATTR_ARCH);
    checks.Expect("the file takes writes again", static_cast<bool>(std::ofstream(file, std::ios::app) << "y"));

    checks.Expect("system, hidden and read-only set directly", SetAttributes(file, ATTR_ARCH | ATTR_SYS | ATTR_HIDDEN | ATTR_RO),
                  file, ATTR_ARCH | ATTR_SYS | ATTR_HIDDEN | ATTR_RO);
    checks.Expect("MakeFileNormal of a system file", platform::MakeFileNormal(file), file, ATTR_ARCH);

    // The writer hides its staging file before the rename; the MGR file it
    // replaced may have been read-only.
    checks.Expect("read-only old MGR file", SetAttributes(file, ATTR_ARCH | ATTR_RO), file, ATTR_ARCH | ATTR_RO);
    checks.Expect("ReplaceMgrFile over it", ReplaceMgrFile(file, Pattern("new")), file, ATTR_ARCH | ATTR_HIDDEN);
    checks.Expect("no staging file stays", !fs::exists(folder / kMgrStagingFileName));

    fs::remove(file, error);
    return checks.Failures() == 0 ? 0 : 1;
}

// A folder of as many MGR files as a folder can have. The old rows take
// slot 0 of each file, the new ones slots 0 and 1, so each commit changes
// every file and both sets name only items whose data files are there.
constexpr int kCommitFiles = kMgrFileCount;
const std::string kCommitSection = "Many";

CFolderDef CommitFolder(const fs::path& root)
{
    CIniFile model;
    model.SetString(kCommitSection, "FOLDER", "MANY");
    model.SetString(kCommitSection, "MGR_FILE", "MGR%02d.MGR");
    model.SetString(kCommitSection, "EXTENTION", "jpg");
    model.SetString(kCommitSection, "DATA_FILE", "D%04d.JPG");
    model.SetString(kCommitSection, "MGR_HEADER", std::string(64, '0'));
    return CFolderDef(model, kCommitSection, root, -1);
}

std::vector<ItemRecord> CommitRows(bool fresh)
{
    std::vector<ItemRecord> rows;
    for (int index = 0; index < kCommitFiles; ++index) {
        rows.push_back({index * kMgrSlotCount, (fresh ? "new " : "old ") + std::to_string(index)});
        if (fresh) {
            rows.push_back({index * kMgrSlotCount + 1, "added " + std::to_string(index)});
        }
    }
    return rows;
}

std::set<int> AllCommitFiles()
{
    std::set<int> files;
    for (int index = 0; index < kCommitFiles; ++index) {
        files.insert(index);
    }
    return files;
}

// The image a commit of the rows gives the file, built as the commit builds it.
MgrImage CommitImage(const CFolderDef& folder, int index, bool fresh)
{
    CMgrFile file = CMgrFile::CreateFresh(index, folder.m_header);
    for (const ItemRecord& row : CommitRows(fresh)) {
        if (row.number / kMgrSlotCount == index) {
            file.SetInUse(row.number % kMgrSlotCount);
            file.SetName(row.number % kMgrSlotCount, row.name, folder.m_maxNameLength);
        }
    }
    return file.GetImage();
}

int SeedCommitFolder(const fs::path& root)
{
    const CFolderDef folder = CommitFolder(root);
    fs::create_directories(folder.GetFolderPath());
    for (const ItemRecord& row : CommitRows(true)) {
        std::ofstream(folder.GetDataFilePath("jpg", row.number), std::ios::binary) << "x";
    }
    MgrBackups noCopies;
    return WriteFolderItems(folder, CommitRows(false), {}, noCopies).written ? 0 : 1;
}

int CommitForever(const fs::path& root)
{
    const CFolderDef folder = CommitFolder(root);
    MgrBackups noCopies;
    std::printf("@@qf committing\n");
    std::fflush(stdout);
    for (unsigned long round = 0;; ++round) {
        if (!WriteFolderItems(folder, CommitRows(round % 2 == 0), AllCommitFiles(), noCopies).written) {
            std::printf("@@qf commit failed in round %lu\n", round);
            return 1;
        }
        std::printf("@@qf committed round %lu\n", round);
        std::fflush(stdout);
    }
}

int CheckCommitFolder(const fs::path& root)
{
    const CFolderDef folder = CommitFolder(root);
    int failures = 0;
    int fresh = 0;
    for (int index = 0; index < kCommitFiles; ++index) {
        const fs::path path = folder.GetMgrFilePath(index);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto holds = [&](bool newRows) {
            const MgrImage image = CommitImage(folder, index, newRows);
            return bytes == std::string(image.begin(), image.end());
        };
        if (holds(true)) {
            ++fresh;
        } else if (!holds(false)) {
            std::printf("FAIL %s holds neither rows whole (%zu bytes)\n", path.c_str(), bytes.size());
            ++failures;
        }
    }
    int rows = 0;
    ReadCardItems(folder, IncompleteMgrFile::Skip, [&](CardItem&& item) {
        ++rows;
        if (item.dataFile.Empty()) {
            std::printf("FAIL item %d has no data file\n", item.number);
            ++failures;
        }
    });
    std::printf("%d of %d MGR files hold the new rows, %d rows in use\n", fresh, kCommitFiles, rows);
    return failures == 0 ? 0 : 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: fat_probe pattern old|new | replace MGR old|new | replace-loop MGR | attributes FOLDER"
                         " | commit-seed|commit-loop|commit-check ROOT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "pattern" && argc == 3 && IsPatternName(argv[2])) {
        return WritePattern(argv[2]);
    }
    if (mode == "replace" && argc == 4 && IsPatternName(argv[3])) {
        return ReplaceOnce(argv[2], argv[3]);
    }
    if (mode == "replace-loop" && argc == 3) {
        return ReplaceForever(argv[2]);
    }
    if (mode == "attributes" && argc == 3) {
        return CheckAttributes(argv[2]);
    }
    if (mode == "commit-seed" && argc == 3) {
        return SeedCommitFolder(argv[2]);
    }
    if (mode == "commit-loop" && argc == 3) {
        return CommitForever(argv[2]);
    }
    if (mode == "commit-check" && argc == 3) {
        return CheckCommitFolder(argv[2]);
    }
    return Usage();
}
