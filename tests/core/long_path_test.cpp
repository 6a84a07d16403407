/*
 * Takes one file below a very deep folder through its whole life: created, read, dated, listed,
 * given attributes, synced and removed. The steps build on each other, so removal comes last.
 */
#include "core/binary_file.h"
#include "platform/platform.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Windows once allowed a path 260 characters; a card image or a PC folder
// below a deep folder goes past that. Every way the program reaches a file
// works there.
TEST(LongPath, EveryFileCallWorksInAFolderPast300Characters)
{
    const TempDir dir;
    fs::path deep = dir.path();
    // Each round adds 60 letters and a separator, so the folder's own path reaches 300 before the
    // file name is added.
    while (deep.native().size() < 300) {
        deep /= std::string(60, 'd');
    }
    fs::create_directories(deep);
    const fs::path file = deep / "PIC00001.jpg";

    // The file must be closed before the later steps open it again by its path.
    CBinaryFile created(file, "wbx");
    ASSERT_TRUE(created.IsOpen());
    EXPECT_EQ(created.Write("picture", 7), 7u);
    EXPECT_TRUE(created.FlushToDevice());
    EXPECT_TRUE(created.Close());

    {
        platform::InputFile input(file);
        ASSERT_TRUE(input.IsOpen());
        char bytes[16] = {};
        // The buffer is larger than the file, so Read must report the 7 bytes it got and not the
        // 16 asked for.
        EXPECT_EQ(input.Read(bytes, sizeof bytes), 7);
        EXPECT_EQ(std::string(bytes, 7), "picture");
    }

    const std::time_t time = 1700000000;
    {
        // The block ends the setter's life before the time is read back.
        platform::FileTimesSetter setter(file);
        ASSERT_TRUE(setter.IsOpen());
        EXPECT_TRUE(setter.Set(time));
    }
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(file);
    ASSERT_TRUE(times.has_value());
    EXPECT_EQ(times->lastWrite, time);

    std::vector<fs::path> listed;
    platform::ForEachFolderEntry(deep, [&](const platform::FolderEntry& entry) {
        listed.emplace_back(fs::path::string_type(entry.Name()));
        return true;
    });
    EXPECT_EQ(listed, std::vector<fs::path>{"PIC00001.jpg"});

    EXPECT_TRUE(platform::FreeBytes(deep).has_value());
    EXPECT_TRUE(platform::ClusterSize(file).has_value());
    EXPECT_TRUE(platform::MakeFileHidden(file));
    // Undoes the hidden attribute, so the sync and removal below work on an ordinary file.
    EXPECT_TRUE(platform::MakeFileNormal(file));
    EXPECT_TRUE(platform::SyncFile(file));
    EXPECT_TRUE(platform::SyncFolder(deep));
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
