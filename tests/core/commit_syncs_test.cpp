#include "card/card_items.h"
#include "card/folder_commit.h"
#include "card/mgr_backups.h"
#include "card/mgr_writer.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "file_system.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "ops/item_list_sync.h"
#include "log_capture.h"
#include "platform/platform.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SyncKind;

// Sees every sync the program asks for while it lives, and fails those of one kind when told.
class SyncRecorder {
public:
    explicit SyncRecorder(std::optional<SyncKind> failing = std::nullopt)
    {
        platform::WatchSyncs([this, failing](SyncKind kind, const fs::path& path) {
            m_seen.emplace_back(kind, path);
            return kind != failing;
        });
    }
    ~SyncRecorder() { platform::WatchSyncs({}); }
    SyncRecorder(const SyncRecorder&) = delete;
    SyncRecorder& operator=(const SyncRecorder&) = delete;

    const std::vector<std::pair<SyncKind, fs::path>>& Seen() const { return m_seen; }
    std::size_t Count(SyncKind kind) const
    {
        return static_cast<std::size_t>(
            std::count_if(m_seen.begin(), m_seen.end(), [&](const auto& seen) { return seen.first == kind; }));
    }

private:
    std::vector<std::pair<SyncKind, fs::path>> m_seen;
};

constexpr int kFileCount = 5;

// The digest of a card file's bytes; a file of another length than an image has none.
std::optional<MgrImageDigest> DigestOfBytes(const std::string& bytes)
{
    MgrImage image{};
    if (bytes.size() != image.size()) {
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return DigestOf(image);
}

// Folder A of a fixture card with item n × 100 + 1 named "old n" in each of its MGR files 0 to 4.
struct CommitSyncsTest : ::testing::Test {
    LogCapture log;
    FixtureCard card;
    CFolderDef folder = card.Folder("A");
    TempDir pc;
    MgrBackups backups{pc.path() / "backups"};

    CommitSyncsTest() { WriteOldFiles(); }

    void WriteOldFiles() const
    {
        for (int index = 0; index < kFileCount; ++index) {
            card.WriteMgr(folder, index, {{1, "old " + std::to_string(index)}});
        }
    }

    // The first `changed` files get a new name, the others keep theirs.
    static std::vector<ItemRecord> Records(int changed)
    {
        std::vector<ItemRecord> records;
        for (int index = 0; index < kFileCount; ++index) {
            records.push_back({index * 100 + 1, (index < changed ? "new " : "old ") + std::to_string(index)});
        }
        return records;
    }

    static std::set<int> AllFiles()
    {
        std::set<int> files;
        for (int index = 0; index < kFileCount; ++index) {
            files.insert(index);
        }
        return files;
    }

    std::string MgrBytes(int index) const { return ReadFileBytes(folder.GetMgrFilePath(index)); }
};

TEST_F(CommitSyncsTest, ACommitSyncsEachChangedFileAndItsFolderOnceAfterTheLastRename)
{
    for (const int changed : {0, 1, kFileCount}) {
        WriteOldFiles();
        SyncRecorder syncs;
        const FolderCommitResult result = WriteFolderItems(folder, Records(changed), AllFiles(), backups);

        ASSERT_TRUE(result.written) << changed;
        EXPECT_EQ(syncs.Count(SyncKind::Stream), static_cast<std::size_t>(changed)) << changed;
        // The renamed files' own syncs are made only where the file system needs them.
        const std::size_t fileSyncs = syncs.Count(SyncKind::File);
        EXPECT_TRUE(fileSyncs == 0 || fileSyncs == static_cast<std::size_t>(changed)) << changed;
        if (changed == 0) {
            EXPECT_TRUE(syncs.Seen().empty());
            continue;
        }
        ASSERT_EQ(syncs.Count(SyncKind::Folder), 1u) << changed;
        EXPECT_EQ(syncs.Seen().back(), std::make_pair(SyncKind::Folder, folder.GetFolderPath())) << changed;
        for (int index = 0; index < kFileCount; ++index) {
            EXPECT_EQ(SlotsInMgrBytes(MgrBytes(index)), (FixtureCard::Slots{{1, (index < changed ? "new " : "old ") + std::to_string(index)}}));
        }
    }
}

TEST_F(CommitSyncsTest, AFailedFolderSyncFailsTheCommitAndKeepsEveryFormerFile)
{
    KnownMgrFiles known;
    ReadCardItems(folder, IncompleteMgrFile::Skip, [](CardItem&&) {}, &known.digests);
    ASSERT_EQ(known.digests.size(), static_cast<std::size_t>(kFileCount));
    const SyncRecorder syncs(SyncKind::Folder);

    const FolderCommitResult result = WriteFolderItems(folder, Records(2), {0, 1, 2, 3, 4, 7}, backups, known);

    EXPECT_FALSE(result.written);
    EXPECT_EQ(syncs.Count(SyncKind::Folder), 1u);
    EXPECT_TRUE(result.filesWithRecords.contains(7));
    // After a failed sync nothing tells which bytes the card keeps.
    EXPECT_TRUE(known.digests.empty());
    std::vector<std::string> failures = log.Texts();
    std::erase_if(failures, [](const std::string& line) { return !line.starts_with(Text(SystemText::MgrWriteFailed)); });
    EXPECT_EQ(failures, (std::vector<std::string>{Text(SystemText::MgrWriteFailed)
                                                  + NativePathToCp932Lossy(folder.GetFolderPath())}));
}

TEST_F(CommitSyncsTest, ASingleReplaceIsDoneOnlyOnceItsFolderIsSynced)
{
    MgrImage image{};
    image.fill(0x5a);
    for (const bool folderSyncFails : {false, true}) {
        const SyncRecorder syncs(folderSyncFails ? std::optional(SyncKind::Folder) : std::nullopt);

        EXPECT_EQ(ReplaceMgrFile(folder.GetMgrFilePath(0), image), !folderSyncFails);
        EXPECT_EQ(syncs.Count(SyncKind::Folder), 1u);
        EXPECT_EQ(syncs.Seen().back().first, SyncKind::Folder);
    }
}

// The fill's images stand for the card only as long as nobody else writes
// to it: the phone may have changed a file in between.
TEST_F(CommitSyncsTest, AFileChangedOnTheCardAfterTheFillIsWrittenBackToTheRows)
{
    KnownMgrFiles known;
    ReadCardItems(folder, IncompleteMgrFile::Skip, [](CardItem&&) {}, &known.digests);
    card.WriteMgr(folder, 2, {{1, "the phone's"}, {5, "added"}});
    const std::string untouched = MgrBytes(3);
    const HeldFile three(folder.GetMgrFilePath(3));

    const FolderCommitResult result = WriteFolderItems(folder, Records(1), AllFiles(), backups, known);

    ASSERT_TRUE(result.written);
    EXPECT_EQ(SlotsInMgrBytes(MgrBytes(0)), (FixtureCard::Slots{{1, "new 0"}}));
    EXPECT_EQ(SlotsInMgrBytes(MgrBytes(2)), (FixtureCard::Slots{{1, "old 2"}}));
    EXPECT_TRUE(three.IsStillAt(folder.GetMgrFilePath(3)));
    EXPECT_EQ(MgrBytes(3), untouched);
    for (int index = 0; index < kFileCount; ++index) {
        const auto digest = known.digests.find(index);
        ASSERT_NE(digest, known.digests.end()) << index;
        EXPECT_EQ(digest->second, DigestOfBytes(MgrBytes(index))) << index;
    }
}

// A file the fill read with other bytes than the new image is written
// without being read back, and the backups still hear when it is damaged.
TEST_F(CommitSyncsTest, AKnownDifferentFileIsWrittenAndADamagedOneStillCopiedFirst)
{
    KnownMgrFiles known;
    ReadCardItems(folder, IncompleteMgrFile::Skip, [](CardItem&&) {}, &known.digests);
    ASSERT_TRUE(WriteFolderItems(folder, Records(kFileCount), AllFiles(), backups, known).written);
    const std::string damaged(100, 'x');
    fs::remove(folder.GetMgrFilePath(4));
    pc.WriteFile("short", damaged);
    fs::copy_file(pc.path() / "short", folder.GetMgrFilePath(4));

    ASSERT_TRUE(WriteFolderItems(folder, Records(0), AllFiles(), backups, known).written);

    for (int index = 0; index < kFileCount; ++index) {
        EXPECT_EQ(SlotsInMgrBytes(MgrBytes(index)), (FixtureCard::Slots{{1, "old " + std::to_string(index)}}));
    }
    std::vector<std::string> copiesOfDamaged;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pc.path() / "backups")) {
        if (entry.is_regular_file() && entry.path().filename() == folder.GetMgrFilePath(4).filename()
            && ReadFileBytes(entry.path()) == damaged) {
            copiesOfDamaged.push_back(entry.path().string());
        }
    }
    EXPECT_EQ(copiesOfDamaged.size(), 1u);
}

// The list as the user sees it: the fill keeps the card's images, and a
// commit whose folder sync fails still counts as not written.
TEST_F(CommitSyncsTest, TheListStaysChangedWhileItsFolderSyncFails)
{
    FakeInteraction ui;
    AppState state;
    ShowFixtureCard(state, card);
    OpenFolder(state, ui, "A");
    ASSERT_EQ(state.knownMgrFiles.digests.size(), static_cast<std::size_t>(kFileCount));
    state.items.Find(1)->name = "renamed";
    state.listChanged = true;
    {
        const SyncRecorder failing(SyncKind::Folder);
        EXPECT_FALSE(CommitItemList(state));
        EXPECT_TRUE(state.listChanged);
    }
    const SyncRecorder syncs;

    EXPECT_TRUE(CommitItemList(state));

    EXPECT_FALSE(state.listChanged);
    // The files the failed commit replaced are written and synced again, though they show the new bytes.
    EXPECT_EQ(syncs.Count(SyncKind::Stream), static_cast<std::size_t>(kFileCount));
    EXPECT_EQ(syncs.Count(SyncKind::Folder), 1u);
    EXPECT_EQ(SlotsInMgrBytes(MgrBytes(0)), (FixtureCard::Slots{{1, "renamed"}}));
    const auto digest = state.knownMgrFiles.digests.find(0);
    ASSERT_NE(digest, state.knownMgrFiles.digests.end());
    EXPECT_EQ(digest->second, DigestOfBytes(MgrBytes(0)));
}

} // namespace
