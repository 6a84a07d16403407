/*
 * Commits a renamed item to a card whose folder or MGR file is write-protected, and checks the
 * outcome, the bytes on the card and the log. What decides is the folder's permission, not the
 * file's, because the file is replaced and not written in place.
 */
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "config/folder_def.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;

struct ReadOnlyCase {
    const char* label;
    bool folderWritable;
    bool written;
};

} // namespace

TEST(ReadOnlyCard, AWriteProtectedFolderKeepsItsFilesAndTheCommitFails)
{
    // Root passes over permission bits, so both cases would succeed.
    RUN_UNPRIVILEGED_OR_SKIP();
    if (!KeepsFolderWritePermission(std::filesystem::temp_directory_path())) {
        GTEST_SKIP() << "FAT and Windows keep no write permission of a folder";
    }
    // A read-only file in a writable folder is replaced, as on FAT, where the
    // attribute is cleared first.
    for (const ReadOnlyCase& c : {ReadOnlyCase{"read-only folder", false, false},
                                  ReadOnlyCase{"read-only file", true, true}}) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        FixtureCard card;
        TempDir pc;
        const CFolderDef folder = card.Folder("A");
        card.WriteMgr(folder, 0, {{1, "one"}});
        const fs::path mgrFile = folder.GetMgrFilePath(0);
        const std::string old = ReadFileBytes(mgrFile);
        // The file is read-only in both cases; only the folder's mode differs between them.
        fs::permissions(mgrFile, fs::perms::owner_read);
        if (!c.folderWritable) {
            fs::permissions(folder.GetFolderPath(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        // The backups go outside the card, so its protection cannot be what stops them.
        MgrBackups backups(pc.path() / "backups");

        const FolderCommitResult result = WriteFolderItems(folder, {{1, "renamed"}}, {0}, backups);

        // Given back before the checks so that the fixture can delete its folder.
        fs::permissions(folder.GetFolderPath(), fs::perms::owner_all);
        EXPECT_EQ(result.written, c.written);
        if (c.written) {
            EXPECT_EQ(SlotsInMgrBytes(ReadFileBytes(mgrFile)), (FixtureCard::Slots{{1, "renamed"}}));
        } else {
            // A failed commit must leave the old file byte for byte, not truncated or half
            // written.
            EXPECT_EQ(ReadFileBytes(mgrFile), old);
            EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + mgrFile.string());
        }
    }
}
