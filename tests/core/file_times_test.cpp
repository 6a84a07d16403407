/*
 * Checks platform::GetFileTimes on real files: the write time must come back as set, the creation
 * time must be plausible, and a path that cannot be queried must give no value. Times are built as
 * sys_seconds from calendar dates, turned into file clock time for setting and into Unix seconds
 * for comparing.
 */
#include "platform/platform.h"

#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

fs::file_time_type FileTimeOf(sys_seconds time)
{
    // The epoch of file_clock differs between libraries, so the time is converted rather than its
    // count reused.
    return file_clock::from_sys(time);
}

std::time_t UnixSecondsOf(sys_seconds time)
{
    return static_cast<std::time_t>(time.time_since_epoch().count());
}

TEST(GetFileTimes, ReadsBackTheWriteTimeThatWasSet)
{
    // 1980 is the first year FAT can store, and 2037 is the last full year of a signed 32-bit
    // time_t.
    const sys_seconds writeTimes[] = {
        sys_days{year{1980} / January / 1},
        sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59},
        sys_days{year{2005} / June / 15} + hours{12} + minutes{34} + seconds{56},
        sys_days{year{2037} / March / 2} + seconds{1},
    };
    TempDir dir;
    const fs::path file = dir.WriteFile("P0001.jpg", "x");
    // FAT keeps write times in steps of 2 seconds and drops the odd one.
    const std::time_t step = IsOnFat(dir.path()) ? 2 : 1;
    for (const sys_seconds written : writeTimes) {
        SCOPED_TRACE(UnixSecondsOf(written));
        fs::last_write_time(file, FileTimeOf(written));
        const auto times = platform::GetFileTimes(file);
        ASSERT_TRUE(times.has_value());
        // With a step of 2, 946684799 (the last second of 1999) is expected back as 946684798.
        EXPECT_EQ(times->lastWrite, UnixSecondsOf(written) / step * step);
    }
}

TEST(GetFileTimes, CreationIsTheBirthTimeOrElseTheWriteTime)
{
    // File system clocks tick coarsely and may lag the wall clock a little.
    const std::time_t startedWithMargin = std::time(nullptr) - 5;
    TempDir dir;
    const fs::path file = dir.WriteFile("P0002.jpg", "x");
    const sys_seconds longAgo = sys_days{year{2003} / April / 1};
    // Moving the write time to 2003 keeps it apart from a real birth time, so equal values mean
    // the fallback was used.
    fs::last_write_time(file, FileTimeOf(longAgo));

    const auto times = platform::GetFileTimes(file);
    // A file's time may come from a finer clock than time(), a tick ahead of it.
    const std::time_t nowWithMargin = std::time(nullptr) + 1;
    ASSERT_TRUE(times.has_value());
    ASSERT_EQ(times->lastWrite, UnixSecondsOf(longAgo));
    if (times->creation != times->lastWrite) {
        EXPECT_GE(times->creation, startedWithMargin);
        EXPECT_LE(times->creation, nowWithMargin);
    }
}

TEST(GetFileTimes, NothingForAPathThatCannotBeQueried)
{
    TempDir dir;
    const fs::path paths[] = {dir.path() / "missing.jpg", dir.path() / "no folder" / "P0001.jpg", fs::path()};
    for (const fs::path& path : paths) {
        EXPECT_FALSE(platform::GetFileTimes(path).has_value()) << path;
    }
}

} // namespace
