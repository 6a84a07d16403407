/*
 * Checks the Linux side of the platform layer against the system's own answers, such as stat,
 * strerror and /proc. Volume figures and file attributes are tried on temporary folders, with
 * missing paths as the failing case. The card lock needs a second process, which a helper forks
 * and whose exit status carries the result back. The interrupt test comes last and raises real
 * signals in the test program itself.
 */
#include "platform/platform.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ProgramDir, IsTheFolderOfTheRunningExecutable)
{
    const fs::path dir = platform::ProgramDir();
    EXPECT_TRUE(dir.is_absolute());
    bool holdsTheExecutable = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        // Compares file identity rather than names, so the test need not know what the executable
        // is called.
        holdsTheExecutable = holdsTheExecutable || fs::equivalent(entry.path(), "/proc/self/exe");
    }
    EXPECT_TRUE(holdsTheExecutable);
}

TEST(FreeBytes, MatchesTheFreeSpaceOfTheFolderVolume)
{
    TempDir dir;
    const auto free = platform::FreeBytes(dir.path());
    ASSERT_TRUE(free.has_value());
    const fs::space_info space = fs::space(dir.path());
    EXPECT_LE(*free, space.capacity);
    // Other processes may write between the two queries.
    const std::uint64_t tolerance = 64u << 20;
    // The values are unsigned, so the smaller is taken from the larger; the other way round the
    // difference would wrap to a huge number.
    const std::uint64_t difference = *free > space.available ? *free - space.available : space.available - *free;
    EXPECT_LE(difference, tolerance);
}

TEST(ClusterSize, IsTheVolumeBlockSize)
{
    TempDir dir;
    const fs::path file = dir.WriteFile("data.bin", "x");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // A file is as good as a folder for asking about its volume.
    for (const fs::path& path : {dir.path(), file}) {
        SCOPED_TRACE(path);
        const auto cluster = platform::ClusterSize(path);
        ASSERT_TRUE(cluster.has_value());
        EXPECT_EQ(*cluster, static_cast<std::uint32_t>(status.st_blksize));
    }
}

TEST(VolumeQueries, AnEmptyPathMeansTheCurrentFolder)
{
    EXPECT_EQ(platform::ClusterSize(""), platform::ClusterSize("."));
    // Only the presence of a figure is checked, since free space can change between two calls.
    EXPECT_TRUE(platform::FreeBytes("").has_value());
}

TEST(VolumeQueries, AMissingPathHasNoFigures)
{
    TempDir dir;
    // The parent is missing too, so falling back to the nearest folder above by one step would not
    // help.
    const fs::path missing = dir.path() / "no such folder" / "card";
    EXPECT_FALSE(platform::FreeBytes(missing).has_value());
    EXPECT_FALSE(platform::ClusterSize(missing).has_value());
}

struct AttributeCall {
    const char* name;
    std::function<bool(const fs::path&)> call;
};

const AttributeCall kAttributeCalls[] = {
    {"MakeFileHidden", platform::MakeFileHidden},
    {"MakeFileNormal", platform::MakeFileNormal},
};

TEST(FileAttributes, AreAQuietNoOpOffFat)
{
    TempDir dir;
    struct statfs volume {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &volume), 0);
    // The expectations below hold only off FAT, so a temporary folder on such a volume skips the
    // test.
    if (volume.f_type == MSDOS_SUPER_MAGIC) {
        GTEST_SKIP() << "the temporary folder lies on a FAT volume";
    }
    for (const auto& [name, call] : kAttributeCalls) {
        // One mode lets the owner write and the other does not, so a call that touched the write
        // permission would change one of them.
        for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                                     fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
            SCOPED_TRACE(name);
            // The mode is part of the name, for example MakeFileHidden416 for 0640, so no case
            // writes over the read-only file of another.
            const fs::path file = dir.WriteFile(std::string(name) + std::to_string(static_cast<int>(mode)), "MGR");
            fs::permissions(file, mode);
            EXPECT_TRUE(call(file));
            EXPECT_EQ(fs::status(file).permissions(), mode);
            EXPECT_EQ(ReadFileBytes(file), "MGR");
        }
    }
}

TEST(FileAttributes, FailOnAMissingFileWithItsErrorCode)
{
    TempDir dir;
    for (const auto& [name, call] : kAttributeCalls) {
        SCOPED_TRACE(name);
        // Cleared first, so that ENOENT afterwards can only come from this call.
        errno = 0;
        EXPECT_FALSE(call(dir.path() / "missing.mgr"));
        EXPECT_EQ(platform::LastErrorCode(), ENOENT);
    }
}

TEST(SystemErrorText, IsTheSystemsTextForTheCode)
{
    // 99999 is no real error code; even that must give a text.
    for (const int code : {ENOENT, EACCES, ENOSPC, EROFS, 99999}) {
        SCOPED_TRACE(code);
        // Copied at once, because a later strerror call may overwrite the buffer it points to.
        const std::string expected = std::strerror(code);
        const std::string text = platform::SystemErrorText(code);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text, expected);
    }
}

// What another process (as another user, when this one may become one) gets
// when it tries the card's lock: its exit status is the result's number.
int LockResultInAnotherProcess(const fs::path& card)
{
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group is given up first, since a process that is no longer root may not change it.
        // Status 100 reports a failed change and matches neither result the test expects.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(100);
        }
        platform::CardLock lock;
        ::_exit(static_cast<int>(lock.TryLock(card)));
    }
    int status = 0;
    // A failed fork or a child ended by a signal gives -1, which no exit status can be.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The lock is the card's, not a file of the program's: a copy of another
// user, which could open no lock file of this one's, meets it all the same,
// and takes it once this process lets go.
TEST(CardLock, IsMetByAnotherProcessOfAnotherUser)
{
    TempDir dir;
    const fs::path card = dir.path() / "card";
    fs::create_directory(card);
    // Others need to read and enter the parent folder, or the child running as another user could
    // not reach the card at all.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
    // Held through a pointer so that the lock can be released in the middle of the test.
    auto held = std::make_unique<platform::CardLock>();
    ASSERT_EQ(held->TryLock(card), platform::CardLock::Result::Taken);

    EXPECT_EQ(LockResultInAnotherProcess(card), static_cast<int>(platform::CardLock::Result::HeldByAnother));
    held.reset();
    EXPECT_EQ(LockResultInAnotherProcess(card), static_cast<int>(platform::CardLock::Result::Taken));
}

} // namespace

// Both signals are only noted once held, so the program can stop where the card is whole.
TEST(HoldInterrupts, NotesSigintAndSigtermInsteadOfEndingTheProgram)
{
    // Has to be checked before the first signal is raised, while nothing has been noted yet.
    EXPECT_FALSE(platform::InterruptRequested());
    platform::HoldInterrupts();
    for (const int signal : {SIGINT, SIGTERM}) {
        // Without the call above, the default action of either signal would end the test program
        // here.
        ASSERT_EQ(std::raise(signal), 0) << signal;
        EXPECT_TRUE(platform::InterruptRequested()) << signal;
    }
}
