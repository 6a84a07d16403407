#include "platform/platform.h"

#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Whether each way of opening a file takes what stands at the path.
struct Opens {
    bool input;
    bool stream;
    bool timesSetter;
};

// One at a time: Windows lets no writer in while the input file is open.
Opens TryOpens(const fs::path& path, platform::Links links)
{
    const bool inputOpened = platform::InputFile(path, links).IsOpen();
    std::FILE* stream = platform::OpenRegularFileStream(path, "rb", links);
    const bool streamOpened = stream != nullptr;
    if (stream != nullptr) {
        std::fclose(stream);
    }
    const bool setterOpened = platform::FileTimesSetter(path).IsOpen();
    return {inputOpened, streamOpened, setterOpened};
}

// Only a regular file opens; a folder, a device and a FIFO are refused
// without waiting for a writer (were one waited on, the test would not end
// before its CTest time limit), and a symbolic link only opens where it is
// followed, never to set times.
TEST(RegularFileOpen, TakesRegularFilesOnlyAndNeverWaits)
{
    const TempDir dir;
    const fs::path file = dir.WriteFile("file.bin", "bytes");
    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    const fs::path link = dir.path() / "link.bin";
    std::error_code linkError;
    fs::create_symlink(file, link, linkError);
#ifdef _WIN32
    const fs::path device = "NUL";
#else
    const fs::path device = "/dev/null";
    const fs::path fifo = dir.path() / "fifo.bin";
    const bool fifos = HoldsFifos(dir.path());
    if (fifos) {
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
#endif
    const struct {
        fs::path path;
        platform::Links links;
        platform::EntryKind kind;
        Opens opens;
    } cases[] = {
        {file, platform::Links::Refuse, platform::EntryKind::File, {true, true, true}},
        {folder, platform::Links::Refuse, platform::EntryKind::Folder, {false, false, false}},
        {device, platform::Links::Follow, platform::EntryKind::Device, {false, false, false}},
        {link, platform::Links::Refuse, platform::EntryKind::Link, {false, false, false}},
        {link, platform::Links::Follow, platform::EntryKind::File, {true, true, false}},
#ifndef _WIN32
        {fifo, platform::Links::Refuse, platform::EntryKind::Fifo, {false, false, false}},
#endif
    };
    for (const auto& c : cases) {
        const std::string what = c.path.string() + (c.links == platform::Links::Follow ? " followed" : "");
        if (c.path == link && linkError) {
            std::printf("skipped %s: no symbolic links here: %s\n", what.c_str(), linkError.message().c_str());
            continue;
        }
#ifndef _WIN32
        if (c.path == fifo && !fifos) {
            std::printf("skipped %s: no FIFOs on this file system\n", what.c_str());
            continue;
        }
#endif
#ifdef _WIN32
        // A device name has no entry on a disk whose attributes could say what it is.
        if (c.path != device) {
            EXPECT_EQ(platform::EntryKindOf(c.path, c.links), c.kind) << what;
        }
#else
        EXPECT_EQ(platform::EntryKindOf(c.path, c.links), c.kind) << what;
#endif
        const Opens opens = TryOpens(c.path, c.links);
        EXPECT_EQ(opens.input, c.opens.input) << what;
        EXPECT_EQ(opens.stream, c.opens.stream) << what;
        EXPECT_EQ(opens.timesSetter, c.opens.timesSetter) << what;
    }
    EXPECT_EQ(platform::EntryKindOf(dir.path() / "missing"), platform::EntryKind::Missing);
}

// A stream for writing afresh makes the file anew, emptying the old one;
// one for reading gives its bytes.
TEST(RegularFileOpen, StreamsWriteAndReadAFile)
{
    const TempDir dir;
    const fs::path file = dir.WriteFile("file.bin", "old bytes");
    std::FILE* writer = platform::OpenRegularFileStream(file, "wb");
    ASSERT_NE(writer, nullptr);
    EXPECT_GE(std::fputs("new", writer), 0);
    EXPECT_EQ(std::fclose(writer), 0);
    EXPECT_EQ(ReadFileBytes(file), "new");

    std::FILE* reader = platform::OpenRegularFileStream(file, "rbS");
    ASSERT_NE(reader, nullptr);
    char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, reader), 3u);
    std::fclose(reader);
    EXPECT_EQ(std::string(bytes), "new");
}

} // namespace
