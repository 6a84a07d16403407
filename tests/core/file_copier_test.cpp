/*
 * Checks CopyFiles, which works through a list of copy requests and returns one outcome for each,
 * in the same order. Fixture writes the source files and keeps their expected bytes; a test then
 * changes the surroundings, runs the copy with a recording progress, and compares statuses, files
 * on disk and progress calls. A failed file does not stop the ones after it, whereas a cancel or a
 * destination that is gone ends the run and still gives the remaining files an outcome. Whatever
 * the result, no staging file may stay behind in the destination folder.
 */
#include "core/file_copier.h"

#include "core/system_texts.h"
#include "failing_stream.h"
#include "file_system.h"
#include "recording_copy_progress.h"
#include "temp_dir.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bytes that differ from position to position, so a shifted or cut copy shows.
std::string Pattern(std::size_t size, char seed)
{
    // i * 7 alone would repeat every 256 bytes, so i / 251 is added to break the cycle. With seed
    // 'a' (97), byte 0 is 97, while byte 256 is 97 + 1792 + 1 = 1890, which is 98 once cut to a
    // byte.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    }
    return bytes;
}

// requests[i] and contents[i] belong together, so files should be added through Add alone. Tests
// may alter a request afterwards to provoke a failure.
struct Fixture {
    TempDir dir;
    std::vector<CopyRequest> requests;
    std::vector<std::string> contents;

    // A source file of the size, copied to the destination (relative to the folder).
    void Add(const std::string& destination, std::size_t size)
    {
        // The count of requests so far gives each source its own name: src0.bin, src1.bin and so
        // on.
        const std::string name = "src" + std::to_string(requests.size()) + ".bin";
        // The seed changes with each file, so a copy that mixed up two sources of equal size would
        // show. This line must come before the next, which writes contents.back().
        contents.push_back(Pattern(size, static_cast<char>('a' + requests.size())));
        // Only the source is created. The destination's folder is left to the test or to
        // CopyFiles.
        requests.push_back({dir.WriteFile(fs::path("pc") / name, contents.back()), dir.path() / destination});
    }
};

std::vector<CopyStatus> Statuses(const std::vector<CopyOutcome>& outcomes)
{
    std::vector<CopyStatus> statuses;
    for (const CopyOutcome& outcome : outcomes) {
        statuses.push_back(outcome.status);
    }
    return statuses;
}

void ExpectNoStaging(const fs::path& folder)
{
    EXPECT_FALSE(fs::exists(folder / kCopyStagingFileName)) << folder;
}

TEST(CopyFiles, CopiesEveryFileIntoAFolderThatDidNotExistAndReportsTheFigures)
{
    Fixture f;
    // Only the parent is made; "new" and "other" are one level further down and are left for
    // CopyFiles to create.
    fs::create_directory(f.dir.path() / "card");
    // Empty, smaller than a chunk, several chunks with a part left over.
    f.Add("card/new/A.bin", 0);
    f.Add("card/new/B.bin", 1000);
    // Three chunks of 1 MiB and 17 bytes more.
    f.Add("card/other/C.bin", (3u << 20) + 17);
    RecordingCopyProgress progress;

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

    ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>(3, CopyStatus::Copied));
    for (std::size_t i = 0; i < f.requests.size(); ++i) {
        EXPECT_TRUE(outcomes[i].reason.empty());
        EXPECT_EQ(ReadFileBytes(f.requests[i].destination), f.contents[i]) << i;
        ExpectNoStaging(f.requests[i].destination.parent_path());
    }
    // 0 + 1000 + 3145728 + 17 = 3146745 bytes. The total is announced at the start, and the
    // running count must end on exactly that number.
    const std::uint64_t total = 0 + 1000 + (3u << 20) + 17;
    EXPECT_EQ(progress.startCalls(), 1);
    EXPECT_EQ(progress.totalBytes(), total);
    EXPECT_EQ(progress.totalFiles(), 3u);
    EXPECT_EQ(progress.lastBytesDone(), total);
    EXPECT_EQ(progress.startedFiles(),
              (std::vector<fs::path>{f.requests[0].source, f.requests[1].source, f.requests[2].source}));
    EXPECT_EQ(progress.finishCalls(), 1);
}

// A card taken out leaves its mount point empty: making the path down to a
// model folder there would rebuild the card on the PC's disk.
TEST(CopyFiles, MakesNoFolderAboveTheDestinationsOwnFolder)
{
    // Unlike the test above, "card" is not created, so two levels are missing and the copy has to
    // fail.
    Fixture f;
    f.Add("card/PICTURE/A.bin", 10);
    RecordingCopyProgress progress;

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

    ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>{CopyStatus::Failed});
    EXPECT_FALSE(outcomes[0].reason.empty());
    EXPECT_FALSE(fs::exists(f.dir.path() / "card"));
}

TEST(CopyFiles, StopsAtTheFirstFileWhoseDestinationIsGoneAndNamesEveryOneLeft)
{
    Fixture f;
    fs::create_directory(f.dir.path() / "card");
    f.Add("card/A.bin", 10);
    f.Add("card/B.bin", 20);
    f.Add("card/C.bin", 30);
    RecordingCopyProgress progress;
    // The check answers yes the first time and no from then on, as if the card were pulled after
    // the first file.
    int asked = 0;
    const DestinationCheck cardThere = [&] { return ++asked == 1; };

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress, cardThere);

    ASSERT_EQ(Statuses(outcomes), (std::vector<CopyStatus>{CopyStatus::Copied, CopyStatus::Failed, CopyStatus::Failed}));
    EXPECT_EQ(outcomes[1].reason, Text(SystemText::CardGoneReason));
    EXPECT_EQ(outcomes[2].reason, Text(SystemText::CardGoneReason));
    // Two questions for three files: after the first no, the rest are failed without asking again.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(fs::exists(f.requests[1].destination));
    EXPECT_FALSE(fs::exists(f.requests[2].destination));
    // The second file is announced before its check fails; the third is not announced at all.
    EXPECT_EQ(progress.startedFiles(), (std::vector<fs::path>{f.requests[0].source, f.requests[1].source}));
    EXPECT_EQ(progress.finishCalls(), 1);
}

TEST(CopyFiles, ReplacesAReadOnlyDestinationAndClearsALeftoverStagingFile)
{
    Fixture f;
    f.Add("card/A.bin", 5000);
    // Read-only, which FAT and Windows keep as an attribute that refuses the rename.
    const fs::path old = f.dir.WriteFile("card/A.bin", "old and longer than the new one");
    MakeReadOnly(old);
    // A leftover under the staging name must neither block the new copy nor survive it.
    f.dir.WriteFile(fs::path("card") / kCopyStagingFileName, "left by a crash");
    RecordingCopyProgress progress;

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

    ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>{CopyStatus::Copied});
    EXPECT_EQ(ReadFileBytes(f.requests[0].destination), f.contents[0]);
    ExpectNoStaging(f.dir.path() / "card");
}

// Saving into a folder of the user's must leave everything found there as it
// was, files under the card's staging name included, and leave nothing of its
// own beside the copies.
TEST(CopyFiles, ACopyThatNeverReplacesLeavesEveryFileOfTheFolderAlone)
{
    Fixture f;
    f.Add("pc-out/photo.jpg", 3000);
    // This destination is already taken by the user's file below, so the copy has to move to
    // another name.
    f.Add("pc-out/QFCOPY.$$$", 200);
    const fs::path theirs = f.dir.WriteFile("pc-out/QFCOPY.$$$", "the user's own file");
    int renamed = 0;
    for (CopyRequest& request : f.requests) {
        // nextFreeName is what makes a request give way instead of replacing. Both requests share
        // the counter, so "taken1" for the second one also shows that photo.jpg, whose name was
        // free, used up no name. The captures are references, so f and renamed must live until the
        // copy is done.
        request.nextFreeName = [&f, &renamed] { return f.dir.path() / "pc-out" / ("taken" + std::to_string(++renamed)); };
    }
    RecordingCopyProgress progress;

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

    ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>(2, CopyStatus::Copied));
    EXPECT_EQ(ReadFileBytes(theirs), "the user's own file");
    EXPECT_EQ(ReadFileBytes(f.requests[0].destination), f.contents[0]);
    EXPECT_EQ(ReadFileBytes(f.dir.path() / "pc-out/taken1"), f.contents[1]);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(f.dir.path() / "pc-out")) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order. In byte order the capital Q sorts
    // before the small letters.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"QFCOPY.$$$", "photo.jpg", "taken1"}));
}

// What is under the failed file's name afterwards.
enum class Left { Nothing, OldFile, Folder, Source };

// Each case fails the middle one of three files; the others still arrive and
// the failed one leaves no new file and no staging file behind.
struct FailureCase {
    const char* name;
    // Runs after the three requests are added and before the copy, so it can alter the middle
    // request or the files around it.
    void (*arrange)(Fixture& f);
    // Given to the whole run, not just the middle file. The budgets of 1 MiB + 100 and 5000 bytes
    // both lie above the 3000 bytes of the outer files. An empty filter lets all writes through.
    StreamFilter filter;
    Left left;
};

// Only the middle file (2 MiB) is large enough to hit the filter's budget.
const FailureCase kFailureCases[] = {
    {"WriteFailsInTheSecondChunk", [](Fixture&) {}, FailAfter((1u << 20) + 100), Left::Nothing},
    {"WriteFailsOverAnOldFile", [](Fixture& f) { f.dir.WriteFile("card/F1.bin", "old"); }, FailAfter(5000),
     Left::OldFile},
    {"SourceIsMissing", [](Fixture& f) { fs::remove(f.requests[1].source); }, {}, Left::Nothing},
    {"SourceIsAFolder", [](Fixture& f) { f.requests[1].source = f.dir.path() / "pc"; }, {}, Left::Nothing},
    {"FolderCannotBeMade",
     [](Fixture& f) {
         // A plain file stands where the destination's folder would have to be, so the folder
         // cannot be created.
         f.dir.WriteFile("card/plain", "a file where a folder should be");
         f.requests[1].destination = f.dir.path() / "card/plain/F1.bin";
     },
     {}, Left::Nothing},
    {"DestinationIsAFolder", [](Fixture& f) { f.dir.WriteFile("card/F1.bin/inside", "x"); }, {}, Left::Folder},
    {"DestinationIsTheSource", [](Fixture& f) { f.requests[1].destination = f.requests[1].source; }, {},
     Left::Source},
    {"DestinationIsTheStagingName",
     [](Fixture& f) { f.requests[1].destination = f.dir.path() / "card" / "qfcopy.$$$"; }, {}, Left::Nothing},
};

TEST(CopyFiles, AFailedFileLeavesNothingAndTheOthersStillArrive)
{
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (int i = 0; i < 3; ++i) {
            // The middle file has two chunks, so a write can fail in the second one after the
            // first has gone through.
            f.Add("card/F" + std::to_string(i) + ".bin", i == 1 ? (2u << 20) : 3000);
        }
        // Has to follow the Add calls, because the cases reach into requests[1].
        c.arrange(f);
        RecordingCopyProgress progress;

        const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress, {}, c.filter);

        ASSERT_EQ(Statuses(outcomes),
                  (std::vector<CopyStatus>{CopyStatus::Copied, CopyStatus::Failed, CopyStatus::Copied}));
        EXPECT_FALSE(outcomes[1].reason.empty());
        EXPECT_TRUE(outcomes[0].reason.empty() && outcomes[2].reason.empty());
        EXPECT_EQ(ReadFileBytes(f.requests[0].destination), f.contents[0]);
        EXPECT_EQ(ReadFileBytes(f.requests[2].destination), f.contents[2]);
        const fs::path& failed = f.requests[1].destination;
        switch (c.left) {
        // Also covers the destination called "qfcopy.$$$": where case is ignored, as on FAT, that
        // is the staging file itself, so the request has to be refused.
        case Left::Nothing:
            EXPECT_FALSE(fs::exists(failed));
            break;
        case Left::OldFile:
            // The old file is still whole after a failed write, so new bytes must not go straight
            // into it.
            EXPECT_EQ(ReadFileBytes(failed), "old");
            break;
        case Left::Folder:
            EXPECT_TRUE(fs::is_directory(failed));
            break;
        case Left::Source:
            // Opening the destination for writing would empty the source when both are the same
            // file, so this has to be caught beforehand.
            EXPECT_EQ(ReadFileBytes(failed), f.contents[1]);
            break;
        }
        ExpectNoStaging(f.dir.path() / "card");
        // Even a file whose source is missing is announced, so the progress counts all three.
        EXPECT_EQ(progress.startedFiles().size(), 3u);
        EXPECT_EQ(progress.finishCalls(), 1);
    }
}

TEST(CopyFiles, ACancelStopsTheFileInProgressAndAllLaterOnes)
{
    Fixture f;
    for (int i = 0; i < 3; ++i) {
        f.Add("card/F" + std::to_string(i) + ".bin", 3000);
    }
    // Asks for a cancel at the second file, as the expectations below show.
    RecordingCopyProgress progress(2);

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

    ASSERT_EQ(Statuses(outcomes),
              (std::vector<CopyStatus>{CopyStatus::Copied, CopyStatus::Cancelled, CopyStatus::Cancelled}));
    EXPECT_EQ(ReadFileBytes(f.requests[0].destination), f.contents[0]);
    EXPECT_FALSE(fs::exists(f.requests[1].destination));
    EXPECT_FALSE(fs::exists(f.requests[2].destination));
    ExpectNoStaging(f.dir.path() / "card");
    EXPECT_EQ(progress.startedFiles().size(), 2u);
    // Just the 3000 bytes of the first file: the second was announced, but none of its bytes were
    // reported.
    EXPECT_EQ(progress.lastBytesDone(), 3000u);
    EXPECT_EQ(progress.finishCalls(), 1);
}

TEST(CopyFiles, AFolderThatRefusesWritingFailsTheFile)
{
    // A privileged user may write whatever the permission bits say, and the copy would then
    // succeed.
    RUN_UNPRIVILEGED_OR_SKIP();
    Fixture f;
    f.Add("card/A.bin", 100);
    const fs::path card = f.dir.path() / "card";
    fs::create_directories(card);
    // Reading and entering stay allowed, so only the creation of files is refused.
    fs::permissions(card, fs::perms::owner_read | fs::perms::owner_exec);
    // Tries the folder itself, because some file systems accept the change of mode without keeping
    // it. The permissions are given back before the skip so that the temporary folder can be
    // cleared away.
    if (FolderTakesNewFiles(card)) {
        fs::permissions(card, fs::perms::owner_all);
        GTEST_SKIP() << "this file system keeps no write permission of a folder";
    }
    RecordingCopyProgress progress;

    const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);
    // Restored before the first ASSERT, which leaves the test when it fails and would skip this
    // line.
    fs::permissions(card, fs::perms::owner_all);

    ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>{CopyStatus::Failed});
    EXPECT_FALSE(outcomes[0].reason.empty());
    EXPECT_FALSE(fs::exists(f.requests[0].destination));
}

// Every count of bytes the progress hears, with a cancel once it has heard a number of them.
class ChunkRecordingProgress final : public CopyProgress {
public:
    explicit ChunkRecordingProgress(std::size_t cancelAfterChunks) : m_cancelAfterChunks(cancelAfterChunks) {}

    void Start(std::uint64_t, std::size_t) override {}
    void FileStarted(std::size_t, const fs::path&) override {}
    // The counts are running totals, not the sizes of single chunks.
    void BytesCopied(std::uint64_t bytesDone) override { counts.push_back(bytesDone); }
    // Tied to how many reports have come in: with 1, the answer turns to yes after the first
    // chunk. SIZE_MAX is never reached and so means no cancel.
    bool CancelRequested() override { return counts.size() >= m_cancelAfterChunks; }
    void Finished() override {}

    std::vector<std::uint64_t> counts;

private:
    std::size_t m_cancelAfterChunks;
};

// A large file is written out to the device chunk by chunk while it is being
// copied; it still arrives byte for byte, the progress still moves and a
// cancel is still heard after each chunk.
TEST(CopyFiles, ALargeFileMovesTheProgressAndHearsACancelChunkByChunk)
{
    constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
    // The file is 2 * 1048576 + 5 = 2097157 bytes, so the totals are 1048576, 2097152 and 2097157,
    // the last report covering the 5 bytes left over.
    const std::vector<std::uint64_t> everyChunk{kChunk, 2 * kChunk, 2 * kChunk + 5};
    struct Case {
        std::size_t cancelAfterChunks;
        CopyStatus status;
        std::vector<std::uint64_t> counts;
    };
    // Cancelling after n chunks must leave exactly n reports; one more would mean the cancel was
    // heard a chunk late.
    const Case cases[] = {
        {SIZE_MAX, CopyStatus::Copied, everyChunk},
        {1, CopyStatus::Cancelled, {kChunk}},
        {2, CopyStatus::Cancelled, {kChunk, 2 * kChunk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAfterChunks);
        Fixture f;
        f.Add("card/BIG.bin", 2 * kChunk + 5);
        ChunkRecordingProgress progress(c.cancelAfterChunks);

        const std::vector<CopyOutcome> outcomes = CopyFiles(f.requests, progress);

        ASSERT_EQ(Statuses(outcomes), std::vector<CopyStatus>{c.status});
        EXPECT_EQ(progress.counts, c.counts);
        if (c.status == CopyStatus::Copied) {
            EXPECT_EQ(ReadFileBytes(f.requests[0].destination), f.contents[0]);
        } else {
            // Up to 2 MiB had been copied by the time of the cancel, yet nothing may appear under
            // the final name.
            EXPECT_FALSE(fs::exists(f.requests[0].destination));
        }
        ExpectNoStaging(f.dir.path() / "card");
    }
}

TEST(CopyFiles, NothingToCopyStillStartsAndFinishes)
{
    // Start and Finished stay paired even for an empty list, so a progress that opens something in
    // Start can rely on Finished to close it.
    RecordingCopyProgress progress;
    EXPECT_TRUE(CopyFiles({}, progress).empty());
    EXPECT_EQ(progress.startCalls(), 1);
    EXPECT_EQ(progress.finishCalls(), 1);
}

} // namespace
