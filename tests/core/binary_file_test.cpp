/*
 * Checks CBinaryFile on real files in a temporary folder: seeking, lengths, buffering, exclusive
 * creation and what it reports when an open, a seek or a write fails. Most tests write through one
 * object, close it by Close or the end of a scope, and then read the file back by another way, so
 * that buffered data cannot pass for stored data. The last test covers PathExists.
 */
#include "core/binary_file.h"
#include "core/file_tests.h"
#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

// The move is made after three bytes have been read, so origin 1 counts from position 3: offset 2
// reads '5' and offset -2 reads '1'. Origin 2 counts from the end at 10, where offset -2 reads
// '8'. Any other origin leaves the position alone, hence '3'.
struct SeekCase {
    std::int64_t offset;
    int origin;
    std::optional<char> byteAfter; // none: at the end of the file
};

TEST(CBinaryFile, SeekMovesFromTheOriginOrNotAtAll)
{
    TempDir dir;
    const auto path = dir.WriteFile("digits.bin", "0123456789");
    // The low 32 bits of -4294967296 are zero, so an offset cut to 32 bits would stay at position
    // 3 and read '3' instead of being refused.
    const std::vector<SeekCase> cases = {
        {0, 0, '0'},
        {4, 0, '4'},
        {0, 1, '3'},
        {2, 1, '5'},
        {-2, 1, '1'},
        {0, 2, std::nullopt},
        {-2, 2, '8'},
        {0, 3, '3'},
        {5, 3, '3'},
        // A refused move leaves no usable position: nothing is read until a seek succeeds.
        {-4294967296LL, 1, std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), 1, std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), 2, std::nullopt},
    };
    for (const SeekCase& c : cases) {
        CBinaryFile file(path, "rbS");
        ASSERT_TRUE(file.IsOpen());
        char skipped[3];
        ASSERT_EQ(file.Read(skipped, 3), 3u);

        file.Seek(c.offset, c.origin);

        char next = 0;
        const std::size_t got = file.Read(&next, 1);
        if (c.byteAfter) {
            EXPECT_EQ(got, 1u) << "offset " << c.offset << " origin " << c.origin;
            EXPECT_EQ(next, *c.byteAfter) << "offset " << c.offset << " origin " << c.origin;
        } else {
            EXPECT_EQ(got, 0u) << "offset " << c.offset << " origin " << c.origin;
        }
    }
}

TEST(CBinaryFile, SeeksPast4GiBAndMeasuresTheLength)
{
    TempDir dir;
    if (IsOnFat(dir.path())) {
        GTEST_SKIP() << "FAT holds no file of 4 GiB or more";
    }
    // The gap between the first byte and 4 GiB is never written; a file system with sparse files
    // stores next to nothing for it.
    const auto path = dir.path() / "sparse.bin";
    {
        CBinaryFile file(path, "wb");
        ASSERT_TRUE(file.IsOpen());
        ASSERT_EQ(file.Write("a", 1), 1u);
        file.Seek(4294967296LL, 0);
        ASSERT_EQ(file.Write("xyz", 3), 3u);
    }
    CBinaryFile file(path, "rbS");
    ASSERT_TRUE(file.IsOpen());
    // Three bytes from offset 4294967296 on end the file at 4294967299.
    EXPECT_EQ(file.GetLength(), 4294967299LL);
    char byte = 0;
    file.Seek(4294967296LL, 0);
    ASSERT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'x');
    // Reading 'x' moved the position to 4294967297, so this step back lands exactly on offset 0.
    file.Seek(-4294967297LL, 1);
    ASSERT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'a');
    file.Seek(-1, 2);
    ASSERT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'z');
}

TEST(CBinaryFile, WritesAndReadsBackTheSameBytes)
{
    TempDir dir;
    const auto path = dir.path() / "round.bin";
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // As 7 is odd, the values run through all 256 bytes. The second one is already 10, a line
        // feed, which a stream in text mode would change on Windows.
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    {
        CBinaryFile file(path, "wb");
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);

    CBinaryFile file(path, "rbS");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetLength(), static_cast<std::int64_t>(bytes.size()));
    // Ten bytes more than the file holds, so Read has to stop at the end and return the count it
    // really got.
    std::string back(bytes.size() + 10, '\0');
    EXPECT_EQ(file.Read(back.data(), back.size()), bytes.size());
    back.resize(bytes.size());
    EXPECT_EQ(back, bytes);
}

TEST(CBinaryFile, LengthIsThatOnDiskNotCountingBufferedData)
{
    TempDir dir;
    const auto path = dir.path() / "grow.bin";
    CBinaryFile file(path, "wb");
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Write("abcdef", 6), 6u);
    // The six bytes still wait in the buffer, so the length on disk is 0 until Flush.
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.Flush(), 0);
    EXPECT_EQ(file.GetLength(), 6);
    EXPECT_TRUE(file.FlushToDevice());
}

TEST(CBinaryFile, AWholeWriteReachesTheFileInOneGoWhereAClusterBufferKeepsARest)
{
    TempDir dir;
    // Odd, so never whole clusters: a cluster buffer always keeps a rest back.
    const std::string bytes(9633, 'w');
    for (const bool whole : {false, true}) {
        const auto path = dir.path() / (whole ? "whole.bin" : "pieces.bin");
        CBinaryFile file(path, "wbx");
        ASSERT_TRUE(file.IsOpen());
        if (whole) {
            // Has to come before the Write it speaks of. Without it the length after Write still
            // falls short of the 9633 bytes.
            file.KnowWholeWrite();
        }
        ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
        EXPECT_EQ(file.GetLength() == static_cast<std::int64_t>(bytes.size()), whole);
        EXPECT_TRUE(file.FlushToDevice());
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

TEST(CBinaryFile, FailedOpenLeavesItClosedAndCloseIsHarmless)
{
    TempDir dir;
    CBinaryFile missing(dir.path() / "no-folder" / "x.bin", "wb");
    EXPECT_FALSE(missing.IsOpen());
    // A file that never opened has length -1, while the one closed further down still reports its
    // length of 1.
    EXPECT_EQ(missing.GetLength(), -1);
    EXPECT_FALSE(missing.FlushToDevice());
    EXPECT_TRUE(missing.Close());
    EXPECT_FALSE(missing.IsOpen());

    CBinaryFile file(dir.WriteFile("a.bin", "a"), "rbS");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetLength(), 1);
}

#ifndef _WIN32
// Buffered bytes that cannot reach the device must not pass for written: a
// file size limit of one byte refuses the rest of the buffer at the close.
TEST(CBinaryFile, CloseReportsDataThatCouldNotBeWritten)
{
    const TempDir dir;
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit oneByte = before;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    oneByte.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &oneByte), 0);

    CBinaryFile full(dir.path() / "full.bin", "wb");
    // Results are kept and checked after the limit is restored: an ASSERT here would return early
    // and leave the whole test process under the one-byte limit.
    const bool opened = full.IsOpen();
    const std::size_t written = full.Write("abc", 3);
    const bool closed = full.Close();

    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(opened);
    // Write only filled the buffer and counts all three bytes; the loss comes to light at Close.
    EXPECT_EQ(written, 3u);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(full.IsOpen());
}

// A device under a file's name is no file to read or write.
TEST(CBinaryFile, ADeviceIsNoFile)
{
    // The C library itself opens /dev/null in these modes, so the refusal has to come from
    // CBinaryFile.
    for (const char* mode : {"rb", "r+b", "wb"}) {
        CBinaryFile device("/dev/null", mode, platform::Links::Follow);
        EXPECT_FALSE(device.IsOpen()) << mode;
    }
}
#endif

// On FAT a seek past 4 GiB - 1 fails; bytes written after it must not land
// at the old position and count as written. A later relative seek counts
// from where the stream was, also where the C library's refusal drops its
// read buffer (Windows).
TEST(CBinaryFile, AfterAFailedSeekNothingIsReadOrWrittenUntilASeekSucceeds)
{
    TempDir dir;
    const auto path = dir.WriteFile("a.bin", "0123456789");
    CBinaryFile file(path, "r+b");
    ASSERT_TRUE(file.IsOpen());
    char byte = 0;
    ASSERT_EQ(file.Read(&byte, 1), 1u);
    file.Seek(4, 0);
    // From position 4 this would land at -6 and is refused. The next relative seek still counts
    // from 4, so one step on reads '5'.
    file.Seek(-10, 1);
    EXPECT_EQ(file.Write("abc", 3), 0u);
    EXPECT_EQ(file.Read(&byte, 1), 0u);

    file.Seek(1, 1);
    ASSERT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, '5');
    file.Seek(2, 0);
    EXPECT_EQ(file.Write("xy", 2), 2u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadFileBytes(path), "01xy456789");
}

TEST(CBinaryFile, CreateNewFailsOnAnExistingNameAndNeverFollowsALink)
{
    TempDir dir;
    const auto taken = dir.WriteFile("taken.bin", "old");
    EXPECT_FALSE(CBinaryFile(taken, "wbx").IsOpen());
    EXPECT_EQ(ReadFileBytes(taken), "old");
    // Where no symbolic link can be made, the exclusive create above still counts.
    if (HoldsLinks(dir.path())) {
        // The link points at a name that does not exist. A create that followed it would make
        // target.bin, which the last check rules out.
        const auto link = dir.path() / "link.bin";
        std::filesystem::create_symlink(dir.path() / "target.bin", link);
        EXPECT_FALSE(CBinaryFile(link, "wbx").IsOpen());
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "target.bin"));
    }
    CBinaryFile fresh(dir.path() / "fresh.bin", "wbx");
    ASSERT_TRUE(fresh.IsOpen());
    EXPECT_EQ(fresh.Write("new", 3), 3u);
    EXPECT_TRUE(fresh.Close());
    EXPECT_EQ(ReadFileBytes(dir.path() / "fresh.bin"), "new");
}

TEST(CBinaryFile, OpensAPathRelativeToTheCurrentFolder)
{
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process. The block below uses EXPECT, not ASSERT, so
    // that a failure still reaches the line that restores it.
    std::filesystem::current_path(dir.path());
    {
        CBinaryFile file("relative.bin", "wb");
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("xyz", 3), 3u);
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(ReadFileBytes(dir.path() / "relative.bin"), "xyz");
}

struct StatusCase {
    const char* what;
    std::filesystem::path path;
    bool exists;
};

TEST(FileTests, TellExistingPathsFromMissingOnes)
{
    TempDir dir;
    const auto file = dir.WriteFile("sub/data.bin", "1");
    // A path below a regular file and one below a missing folder fail with different system
    // errors; both must simply count as missing.
    const std::vector<StatusCase> cases = {
        {"file", file, true},
        {"folder", dir.path() / "sub", true},
        {"missing", dir.path() / "none.bin", false},
        {"below a file", file / "inner", false},
        {"missing parent", dir.path() / "none" / "x", false},
        {"empty", std::filesystem::path(), false},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << c.what;
    }
}

} // namespace
