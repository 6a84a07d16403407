/*
 * Tests RewriteBytes, which looks for a byte string in a file and writes the replacement over its
 * first occurrence, and MakeBackupName, which picks the numbered name for the copy of the old
 * content. The outcome carries a status and, for a failure, a reason text. The tests check the
 * file and its backups on disk after each run, because a failed rewrite must leave the file as it
 * was and no partial copy behind. Permissions and a file size limit are used to make single steps
 * fail.
 */
#include "ops/byte_rewrite.h"

#include "backup_names.h"
#include "core/activity_log.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "file_size_limit.h"
#include "file_system.h"
#include "temp_dir.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;

fs::path BackupPath(const fs::path& file, const char* suffix)
{
    // Appends to the name itself, so b.jpg becomes b.jpg.000; the / operator would make a child
    // path instead.
    fs::path backup = file;
    backup += suffix;
    return backup;
}

std::string Cp932(const char* utf8)
{
    return Utf8ToCp932(utf8).value();
}

// An hour back, so that a write now would show even in FAT's 2-second steps.
fs::file_time_type AgeFile(const fs::path& file)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Reads the time back, since the file system may round what was set and a later comparison
    // needs the stored value.
    return fs::last_write_time(file);
}

struct RewriteCase {
    const char* label;
    std::string content;
    std::string find;
    std::string replacement;
    bool makeBackup;
    RewriteStatus status;
    std::string expected;
};

TEST(RewriteBytes, OverwritesTheFirstOccurrenceInPlaceAndBacksUpOnlyWhatItChanges)
{
    // The replacement goes over the start of the match and nothing is shifted. "XY" over "ABCD"
    // leaves "XYCD", while "1234" at offset 2 of "--ABC" runs past the end and makes 6 bytes of 5.
    // An empty replacement changes no byte but still counts as Rewritten and gets its backup; an
    // empty search string counts as NoMatch.
    const std::vector<RewriteCase> cases = {
        {"first occurrence only", "xxABxxABxx", "AB", "CD", false, RewriteStatus::Rewritten, "xxCDxxABxx"},
        {"shorter replacement keeps the rest", "ABCD", "ABCD", "XY", true, RewriteStatus::Rewritten, "XYCD"},
        {"overhang grows the file", "--ABC", "AB", "1234", true, RewriteStatus::Rewritten, "--1234"},
        {"empty replacement", "ABCD", "BC", "", true, RewriteStatus::Rewritten, "ABCD"},
        {"CP932", "a" + Cp932("写真") + "b", Cp932("写真"), Cp932("動画"), true, RewriteStatus::Rewritten,
         "a" + Cp932("動画") + "b"},
        {"no match", "ABCD", "XY", "QQ", true, RewriteStatus::NoMatch, "ABCD"},
        {"empty find", "ABCD", "", "QQ", true, RewriteStatus::NoMatch, "ABCD"},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir.WriteFile("b.jpg", c.content);
        const fs::file_time_type written = AgeFile(file);

        const RewriteOutcome outcome = RewriteBytes(file, c.find, c.replacement, c.makeBackup);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.reason, "");
        EXPECT_EQ(ReadFileBytes(file), c.expected);
        const fs::path backup = BackupPath(file, ".000");
        const bool backedUp = c.makeBackup && c.status == RewriteStatus::Rewritten;
        EXPECT_EQ(fs::exists(backup), backedUp);
        if (backedUp) {
            EXPECT_EQ(ReadFileBytes(backup), c.content);
        }
        // Equal content could also come from writing the same bytes again; the unchanged time
        // shows that the file was not written.
        if (c.status == RewriteStatus::NoMatch) {
            EXPECT_EQ(fs::last_write_time(file), written);
        }
    }
}

TEST(RewriteBytes, ASecondRunFindsNothingAndMakesNoSecondBackup)
{
    TempDir dir;
    const fs::path file = dir.WriteFile("b.jpg", "photo AB end");

    EXPECT_EQ(RewriteBytes(file, "AB", "CD", true).status, RewriteStatus::Rewritten);
    EXPECT_EQ(RewriteBytes(file, "AB", "CD", true).status, RewriteStatus::NoMatch);

    EXPECT_EQ(ReadFileBytes(file), "photo CD end");
    EXPECT_EQ(ReadFileBytes(BackupPath(file, ".000")), "photo AB end");
    // A run without a match must stop before the backup is made, or the second one would have
    // taken .001.
    EXPECT_FALSE(fs::exists(BackupPath(file, ".001")));
}

TEST(MakeBackupName, SkipsFilesFoldersAndLinksThatHoldTheName)
{
    TempDir dir;
    const fs::path file = dir.WriteFile("b.jpg", "x");
    EXPECT_EQ(MakeBackupName(file), BackupPath(file, ".000"));

    dir.WriteFile("b.jpg.000", "old");
    fs::create_directory(BackupPath(file, ".001"));
    EXPECT_EQ(MakeBackupName(file), BackupPath(file, ".002"));

    if (!HoldsLinks(dir.path())) {
        GTEST_SKIP() << "this file system holds no symbolic links";
    }
    // The link leads nowhere, so a test that follows links would call the name free. The name is
    // taken all the same and must be skipped.
    fs::create_symlink(dir.path() / "nowhere", BackupPath(file, ".002"));
    EXPECT_EQ(MakeBackupName(file), BackupPath(file, ".003"));
}

TEST(RewriteBytes, TheBackupTakesTheFirstFreeNameAndLeavesTheOthersAlone)
{
    TempDir dir;
    const fs::path file = dir.WriteFile("b.jpg", "ABCD");
    dir.WriteFile("b.jpg.000", "zero");
    dir.WriteFile("b.jpg.001", "one");

    EXPECT_EQ(RewriteBytes(file, "BC", "XY", true).status, RewriteStatus::Rewritten);

    EXPECT_EQ(ReadFileBytes(file), "AXYD");
    EXPECT_EQ(ReadFileBytes(BackupPath(file, ".000")), "zero");
    EXPECT_EQ(ReadFileBytes(BackupPath(file, ".001")), "one");
    EXPECT_EQ(ReadFileBytes(BackupPath(file, ".002")), "ABCD");
}

TEST(RewriteBytes, FailsAndKeepsTheFileWhenAllBackupNamesAreTaken)
{
    TempDir dir;
    const fs::path file = dir.WriteFile("b.jpg", "ABCD");
    TakeAllBackupNames(file);
    // An empty path is the sign that no backup name is left. RewriteBytes must then fail before it
    // touches the file, as a backup was asked for.
    EXPECT_EQ(MakeBackupName(file), fs::path());

    const RewriteOutcome outcome = RewriteBytes(file, "BC", "XY", true);

    EXPECT_EQ(outcome.status, RewriteStatus::Failed);
    EXPECT_EQ(outcome.reason, Text(SystemText::BackupNamesUsedUp));
    EXPECT_EQ(ReadFileBytes(file), "ABCD");
}

struct ProtectedCase {
    const char* label;
    bool fileWritable;
    bool folderWritable;
    SystemText reason;
};

TEST(RewriteBytes, FailsAndKeepsTheFileWhenTheFileOrItsBackupCannotBeWritten)
{
    // Root passes permission checks, so under it both rewrites would succeed and the cases would
    // prove nothing.
    RUN_UNPRIVILEGED_OR_SKIP();
    if (!KeepsFolderWritePermission(fs::temp_directory_path())) {
        GTEST_SKIP() << "FAT and Windows keep no write permission of a folder";
    }
    for (const ProtectedCase& c : {ProtectedCase{"read-only file", false, true, SystemText::RewriteOpenFailed},
                                   ProtectedCase{"read-only folder", true, false, SystemText::BackupWriteFailed}}) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir.WriteFile("b.jpg", "ABCD");
        if (!c.fileWritable) {
            fs::permissions(file, fs::perms::owner_read);
        }
        if (!c.folderWritable) {
            // Without write permission no new entry can be made in the folder, but the file in it
            // can still be opened for writing. That makes the backup the step that fails.
            fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        }

        const RewriteOutcome outcome = RewriteBytes(file, "BC", "XY", true);

        // Restored before the checks, so that the temporary folder can be emptied whatever they
        // find.
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(outcome.status, RewriteStatus::Failed);
        const std::string prefix = Text(c.reason);
        // Only the fixed beginning is compared, as the system's own wording follows it; the size
        // check below makes sure that something does.
        EXPECT_EQ(outcome.reason.substr(0, prefix.size()), prefix);
        EXPECT_GT(outcome.reason.size(), prefix.size()) << "the system's reason is missing";
        EXPECT_EQ(ReadFileBytes(file), "ABCD");
        EXPECT_FALSE(fs::exists(BackupPath(file, ".000")));
    }
}

TEST(RewriteBytes, APartWrittenBackupIsRemovedAndTheFileKept)
{
    TempDir dir;
    const std::string content = "AB" + std::string(64 * 1024, 'x');
    const fs::path file = dir.WriteFile("b.jpg", content);

    RewriteOutcome outcome;
    {
        // The limit holds for this block only. The content is 64 KiB and 2 bytes, so its copy
        // breaks off at 4096 bytes with EFBIG. The match lies at offset 0, within the limit, so
        // writing the file itself would not be what fails.
        LIMIT_FILE_SIZE_OR_SKIP(limit, 4096);
        outcome = RewriteBytes(file, "AB", "CD", true);
    }

    EXPECT_EQ(outcome.status, RewriteStatus::Failed);
    EXPECT_EQ(outcome.reason, Text(SystemText::BackupWriteFailed) + SystemErrorReason(EFBIG));
    EXPECT_EQ(ReadFileBytes(file), content);
    EXPECT_FALSE(fs::exists(BackupPath(file, ".000")));
}

TEST(RewriteBytes, FailsWhenTheFileCannotBeOpened)
{
    TempDir dir;
    const RewriteOutcome outcome = RewriteBytes(dir.path() / "missing.jpg", "AB", "CD", true);

    EXPECT_EQ(outcome.status, RewriteStatus::Failed);
    const std::string prefix = Text(SystemText::RewriteOpenFailed);
    EXPECT_EQ(outcome.reason.substr(0, prefix.size()), prefix);
    // Opening for the rewrite must not create a file that was missing.
    EXPECT_FALSE(fs::exists(dir.path() / "missing.jpg"));
}

} // namespace
