#include "card/mgr_backups.h"

#include "config/folder_def.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder A of a fixture card with an MGR file to copy, and a place for copies on the PC.
struct MgrBackupsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    fs::path backupRoot = pc.path() / "backups";
    fs::path workingFolder = fs::current_path();

    MgrBackupsTest() { card.WriteMgr(card.Folder("A"), 0, {{3, "three"}}); }
    ~MgrBackupsTest() override { fs::current_path(workingFolder); }

    // Copies folder A as reached by the card path from the working folder, by a fresh run.
    void CopyFrom(const fs::path& workingFolder, const fs::path& cardPath) const
    {
        fs::current_path(workingFolder);
        MgrBackups backups(backupRoot);
        ASSERT_TRUE(backups.BeforeReplacing(CFolderDef(*card.model(), "A", cardPath, -1), false));
    }

    std::vector<fs::path> Histories() const
    {
        std::vector<fs::path> folders;
        for (const fs::directory_entry& entry : fs::directory_iterator(backupRoot)) {
            folders.push_back(entry.path());
        }
        return folders;
    }
};

} // namespace

TEST_F(MgrBackupsTest, OneCardReachedFromTwoWorkingFoldersKeepsOneHistory)
{
    CopyFrom(card.root().parent_path(), "card");
    CopyFrom(card.root(), fs::path("..") / "card");
    CopyFrom(pc.path(), card.root());

    ASSERT_EQ(Histories().size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(Histories()[0]), fs::directory_iterator()), 3);
}

TEST_F(MgrBackupsTest, AnotherCardOfTheSameNameOrPutInTheSamePlaceHasAHistoryOfItsOwn)
{
    CopyFrom(card.root().parent_path(), "card");
    const FixtureCard other;
    other.WriteMgr(other.Folder("A"), 0, {{5, "five"}});
    CopyFrom(other.root().parent_path(), "card");
    ASSERT_EQ(Histories().size(), 2u);

    // A card taken out and another one put at its mount point.
    fs::rename(card.root(), pc.path() / "away");
    fs::copy(pc.path() / "away", card.root(), fs::copy_options::recursive);
    CopyFrom(card.root().parent_path(), "card");

    EXPECT_EQ(Histories().size(), 3u);
}
