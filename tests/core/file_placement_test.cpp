/*
 * Tries platform::RenameWithoutReplacing against whatever may already hold the target name, and
 * checks both the returned Placement and what is on disk afterwards. A table drives the single
 * test. Each row gets a fresh folder, sets up the source and the thing in its way, renames, and is
 * then checked twice: by the expected result, and by what stood there before.
 */
#include "platform/platform.h"

#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// What stands in the folder before the staged file is renamed to "new.txt".
enum class Standing { Nothing, File, Folder, LinkToNowhere, FileInOtherCase, NoSource };

TEST(RenameWithoutReplacing, TakesOnlyAFreeNameAndLeavesWhatHasTheNameAsItIs)
{
    // The expected result for NEW.TXT depends on the file system of the temporary folders, so it
    // is found out before the table is built.
    const TempDir probe;
    const bool namesMatchWithoutCase = NamesMatchWithoutCase(probe.path());
    const struct {
        const char* what;
        Standing standing;
        platform::Placement expected;
    } cases[] = {
        {"a free name", Standing::Nothing, platform::Placement::Placed},
        {"a file", Standing::File, platform::Placement::NameTaken},
        {"a folder", Standing::Folder, platform::Placement::NameTaken},
        {"a link to nowhere", Standing::LinkToNowhere, platform::Placement::NameTaken},
        // Windows and FAT match names without regard to case; other POSIX file systems tell them apart.
        {"NEW.TXT", Standing::FileInOtherCase,
         namesMatchWithoutCase ? platform::Placement::NameTaken : platform::Placement::Placed},
        {"no file to rename", Standing::NoSource, platform::Placement::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const fs::path from = dir.path() / "staged";
        if (c.standing != Standing::NoSource) {
            dir.WriteFile("staged", "new bytes");
        }
        const fs::path to = dir.path() / "new.txt";
        // Stays clear unless create_symlink reports a failure through it. The create_directory
        // overload used here throws instead, which fails the test.
        std::error_code error;
        if (c.standing == Standing::File) {
            dir.WriteFile("new.txt", "old bytes");
        } else if (c.standing == Standing::FileInOtherCase) {
            dir.WriteFile("NEW.TXT", "old bytes");
        } else if (c.standing == Standing::Folder) {
            fs::create_directory(to);
        } else if (c.standing == Standing::LinkToNowhere) {
            fs::create_symlink(dir.path() / "nowhere", to, error);
        }
        // Making links can fail for lack of a privilege on Windows, and FAT has none. That row is
        // passed over and the others still run.
        if (error) {
            std::printf("skipped %s: no symbolic links here: %s\n", c.what, error.message().c_str());
            continue;
        }

        EXPECT_EQ(platform::RenameWithoutReplacing(from, to), c.expected);

        if (c.expected == platform::Placement::Placed) {
            EXPECT_EQ(ReadFileBytes(to), "new bytes");
            // symlink_status looks at the name itself, so a leftover link would count as existing
            // too.
            EXPECT_FALSE(fs::exists(fs::symlink_status(from)));
        } else if (c.expected == platform::Placement::NameTaken) {
            EXPECT_EQ(ReadFileBytes(from), "new bytes");
        } else {
            EXPECT_EQ(platform::LastErrorCode(), platform::NotFoundErrorCode());
            EXPECT_FALSE(fs::exists(fs::symlink_status(to)));
        }
        // Runs even after Placed: where case matters, NEW.TXT must survive beside the new file.
        if (c.standing == Standing::File) {
            EXPECT_EQ(ReadFileBytes(to), "old bytes");
        } else if (c.standing == Standing::FileInOtherCase) {
            EXPECT_EQ(ReadFileBytes(dir.path() / "NEW.TXT"), "old bytes");
        } else if (c.standing == Standing::Folder) {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(to)));
        } else if (c.standing == Standing::LinkToNowhere) {
            // fs::status would follow the link and report a missing target.
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(to)));
        }
    }
}

} // namespace
