/*
 * Tests that an MGR card file is either replaced as a whole or left as it was. CMgrFile objects
 * are loaded or created fresh, changed, and written by an explicit Write or when they go out of
 * scope; some tests call ReplaceMgrFile directly. The new bytes are staged under
 * kMgrStagingFileName in the target's folder before they take the target's name. Each test works
 * in its own TempDir, with a LogCapture gathering the lines that failures leave.
 */
#include "card/mgr_file.h"
#include "card/mgr_writer.h"
#include "core/system_texts.h"
#include "failing_stream.h"
#include "file_size_limit.h"
#include "file_system.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>


namespace {

namespace fs = std::filesystem;

// A 32-byte header and 100 slots of 96 bytes: 32 + 100 * 96 = 9632. Slot n starts at 32 + 96 * n.
constexpr std::size_t kFileSize = 9632;
constexpr std::size_t kSlot0Name = 32 + 24;

// A complete card file whose bytes differ from any image the program makes.
std::string OldCardBytes()
{
    std::string bytes(kFileSize, '\x33');
    bytes[32 + 23] = '\x03';
    return bytes;
}

std::vector<std::uint8_t> FullHeader()
{
    return std::vector<std::uint8_t>(32, 0x42);
}

std::vector<std::string> One(SystemText text, const fs::path& path)
{
    // The one-element list makes a comparison with log.Texts() fail on an extra line too.
    return {Text(text) + path.string()};
}

TEST(MgrWrite, ALoadedFileIsWrittenBackOnlyOnceChangedAndThenAsANewFile)
{
    TempDir dir;
    LogCapture log;
    const std::string old = OldCardBytes();
    // A name past the short-string buffer of std::string keeps its text on
    // the heap, where a sanitizer sees any use of it after it is gone.
    const auto path = dir.WriteFile("card/PICTURE_MANAGER_00.MGR", old);
    // Keeps hold of the original file, to tell a new file under the same name from an overwrite in
    // place: after the change the held file must still read as the old bytes.
    const HeldFile oldFile(path);

    { const CMgrFile unchanged = CMgrFile::Load(path, 0); }
    EXPECT_TRUE(oldFile.IsStillAt(path));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_FALSE(fs::exists(path.parent_path() / kMgrStagingFileName));

    {
        CMgrFile changed = CMgrFile::Load(path, 0);
        // The write happens when the object is destroyed at the closing brace, so the result can
        // be read only after the block.
        changed.SetName(0, "new", -1);
    }
    std::string expected = old;
    // Offsets 55 to 58 become 3, 'n', 'e', 'w', and 69 zeros fill offsets 59 to 127, the end of
    // slot 0. Without the zeros, old 0x33 bytes would remain behind the shorter name.
    expected.replace(kSlot0Name - 1, 4, std::string("\x03new", 4));
    expected.replace(kSlot0Name + 3, 69, std::string(69, '\0'));
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_FALSE(oldFile.IsStillAt(path));
    EXPECT_EQ(oldFile.Bytes(), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(log.Texts().empty());
}

TEST(MgrWrite, AStaleStagingFileIsRemovedByTheNextWrite)
{
    TempDir dir;
    LogCapture log;
    const auto staging = dir.WriteFile(kMgrStagingFileName, "left by a crash");
    const auto path = dir.path() / "MGR01.MGR";
    CMgrFile fresh = CMgrFile::CreateFresh(1, FullHeader());
    ASSERT_TRUE(fresh.Write(path));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(ReadFileBytes(path).size(), kFileSize);
}

TEST(MgrWrite, FailedStepsLogTheirLineAndLeaveTheOldFileAsItWas)
{
    TempDir dir;
    // Shared by the four cases below, so the later ones compare just the last line, and the final
    // count of 4 shows that no case logged twice.
    LogCapture log;

    {
        SCOPED_TRACE("the MGR path is a folder, so the rename fails");
        const auto path = dir.path() / "a" / "MGR00.MGR";
        // A file cannot be renamed over a folder, so staging succeeds and the last step fails; the
        // staging file must then be cleaned up.
        fs::create_directories(path / "inside");
        CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
        EXPECT_FALSE(fresh.Write(path));
        EXPECT_TRUE(fs::is_directory(path / "inside"));
        EXPECT_FALSE(fs::exists(path.parent_path() / kMgrStagingFileName));
        EXPECT_EQ(log.Texts(), One(SystemText::MgrDeleteFailed, path));
    }
    {
        SCOPED_TRACE("the staging name is taken by a folder, so it cannot be created");
        const auto path = dir.WriteFile("b/MGR00.MGR", OldCardBytes());
        // The inner folder matters: a plain remove would delete an empty folder and free the
        // staging name.
        fs::create_directories(path.parent_path() / kMgrStagingFileName / "inside");
        CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
        EXPECT_FALSE(fresh.Write(path));
        EXPECT_EQ(ReadFileBytes(path), OldCardBytes());
        EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + path.string());
    }
    {
        SCOPED_TRACE("the parent folder is missing and is not made");
        const auto path = dir.path() / "missing" / "MGR00.MGR";
        CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
        EXPECT_FALSE(fresh.Write(path));
        EXPECT_FALSE(fs::exists(path.parent_path()));
        EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + path.string());
    }
    {
        SCOPED_TRACE("an MGR file under the staging name itself is refused");
        // With one name for both, staging would overwrite the old card before the new bytes were
        // complete.
        const auto path = dir.WriteFile(fs::path("c") / "qftmp.$$$", OldCardBytes());
        CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
        EXPECT_FALSE(fresh.Write(path));
        EXPECT_EQ(ReadFileBytes(path), OldCardBytes());
        EXPECT_EQ(log.Texts().back(), Text(SystemText::MgrCreateFailed) + path.string());
    }
    EXPECT_EQ(log.Texts().size(), 4u);
}

TEST(MgrWrite, AShortWriteLeavesTheOldFileAndNoStagingFile)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.WriteFile("MGR00.MGR", OldCardBytes());
    CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
    bool written = true;
    {
        // 4096 is below the 9632 bytes of an image, so the write breaks off part way. The inner
        // block ends the limit's scope before the results are checked.
        LIMIT_FILE_SIZE_OR_SKIP(limit, 4096);
        written = fresh.Write(path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(path), OldCardBytes());
    EXPECT_FALSE(fs::exists(dir.path() / kMgrStagingFileName));
    EXPECT_EQ(log.Texts(), One(SystemText::MgrWriteFailed, path));
}

TEST(MgrWrite, AFreshImageWithoutAFullHeaderIsNeverWritten)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.path() / "MGR00.MGR";
    // One byte short of the header. The object still counts as loaded, so Write has to refuse it
    // by itself.
    CMgrFile fresh = CMgrFile::CreateFresh(0, std::vector<std::uint8_t>(31, 0x42));
    EXPECT_TRUE(fresh.IsLoaded());
    EXPECT_FALSE(fresh.Write(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(log.Texts(), One(SystemText::MgrHeaderTooShort, path));
}

TEST(MgrWrite, AnUnchangedSavedImageTouchesNothing)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.path() / "MGR00.MGR";
    CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
    ASSERT_TRUE(fresh.Write(path));
    // With the file gone, a needless second write would show, because it would bring the file
    // back.
    fs::remove(path);

    EXPECT_TRUE(fresh.Write(path));
    EXPECT_FALSE(fs::exists(path));

    fresh.SetInUse(4);
    EXPECT_TRUE(fresh.Write(path));
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), kFileSize);
    // Slot 4 starts at 32 + 96 * 4 = 416, and SetInUse sets the byte at offset 7 in the slot, 423
    // in the file.
    EXPECT_EQ(bytes[32 + 96 * 4 + 7], '\x01');
}

TEST(MgrWrite, AMovedObjectWritesBackOnceFromItsNewOwner)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.WriteFile("MGR00.MGR", OldCardBytes());
    std::optional<CMgrFile> owner;
    {
        CMgrFile loaded = CMgrFile::Load(path, 0);
        loaded.SetInUse(3);
        owner.emplace(std::move(loaded));
        // Removed while the moved-from object still exists, so a write-back by that object at the
        // closing brace would make the file reappear.
        fs::remove(path);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(owner->IsLoaded());
    owner.reset();
    std::string expected = OldCardBytes();
    expected[32 + 96 * 3 + 7] = '\x01';
    EXPECT_EQ(ReadFileBytes(path), expected);
}

// Run from inside a folder, a path without one of its own would otherwise
// stage and write right there.
TEST(MgrWrite, APathWithoutAFolderWritesNothingAnywhere)
{
    TempDir dir;
    LogCapture log;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    const std::vector<fs::path> paths = {"", "MGR00.MGR"};
    for (const fs::path& path : paths) {
        EXPECT_FALSE(ReplaceMgrFile(path, MgrImage{}));
    }
    // The working folder belongs to the whole process, so it is restored before the TempDir goes;
    // later tests would otherwise start in a removed folder.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Text(SystemText::MgrCreateFailed),
                                                      Text(SystemText::MgrCreateFailed) + "MGR00.MGR"}));
}

#ifndef _WIN32
TEST(MgrWrite, AStagingNameThatIsASymbolicLinkNeverLeadsTheWriteElsewhere)
{
    TempDir dir;
    if (!HoldsLinks(dir.path())) {
        GTEST_SKIP() << "this file system has no symbolic links";
    }
    LogCapture log;
    const auto elsewhere = dir.WriteFile("elsewhere/keep.txt", "not the card's");
    const auto path = dir.WriteFile("card/MGR00.MGR", OldCardBytes());
    // Writing through the link would change keep.txt, and renaming the link itself would leave a
    // link at the MGR path. The checks rule out both.
    fs::create_symlink(elsewhere, path.parent_path() / kMgrStagingFileName);

    CMgrFile fresh = CMgrFile::CreateFresh(0, FullHeader());
    ASSERT_TRUE(fresh.Write(path));
    EXPECT_EQ(ReadFileBytes(elsewhere), "not the card's");
    EXPECT_EQ(ReadFileBytes(path).size(), kFileSize);
    EXPECT_FALSE(fs::is_symlink(path));
}
#endif

TEST(MgrWrite, AStreamThatFailsPartWayLeavesTheOldFileWholeAndIsLogged)
{
    TempDir dir;
    // The failure comes before the first byte, after one byte, part way, and one byte short of the
    // full 9632.
    const std::size_t budgets[] = {0, 1, 4096, kFileSize - 1};
    for (const std::size_t budget : budgets) {
        LogCapture log;
        const auto path = dir.WriteFile("MGR00.MGR", OldCardBytes());
        MgrImage image{};
        image.fill(0x44);
        EXPECT_FALSE(ReplaceMgrFile(path, image, FailAfter(budget))) << budget;
        EXPECT_EQ(ReadFileBytes(path), OldCardBytes()) << budget;
        EXPECT_FALSE(fs::exists(dir.path() / kMgrStagingFileName)) << budget;
        EXPECT_EQ(log.Texts(), One(SystemText::MgrWriteFailed, path)) << budget;
    }
}

} // namespace
