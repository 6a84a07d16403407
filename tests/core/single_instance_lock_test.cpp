#include "core/single_instance_lock.h"
#include "file_system.h"
#include "platform/platform.h"
#include "system_error_codes.h"
#include "temp_dir.h"
#include "unprivileged_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Result = SingleInstanceLock::Result;

} // namespace

// Two locks of one process open the file separately, as two copies do, so
// this is what a second copy sees, short of the process boundary.
TEST(SingleInstanceLock, ASecondLockIsRefusedWhileTheFirstIsHeldAndTakenAfterRelease)
{
    TempDir dir;
    auto first = std::make_unique<SingleInstanceLock>(dir.path());
    ASSERT_EQ(first->TryLock(), Result::Taken);
    EXPECT_EQ(first->TryLock(), Result::Taken);
    SingleInstanceLock second(dir.path());

    EXPECT_EQ(second.TryLock(), Result::HeldByAnotherCopy);
    EXPECT_EQ(second.TryLock(), Result::HeldByAnotherCopy);
    first.reset();
    EXPECT_EQ(second.TryLock(), Result::Taken);
    // Released by closing, not by removing: the file outlives its holder.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / SingleInstanceLock::kFileName));
    SingleInstanceLock third(dir.path());
    EXPECT_EQ(third.TryLock(), Result::HeldByAnotherCopy);
}

TEST(SingleInstanceLock, ALeftoverLockFileWithNoHolderIsTaken)
{
    TempDir dir;
    // What the window's earlier lock left behind: the process id, program and host of its holder.
    dir.WriteFile(SingleInstanceLock::kFileName, "4242\nquillfern\nsomehost\n");
    SingleInstanceLock lock(dir.path());

    EXPECT_EQ(lock.TryLock(), Result::Taken);
    SingleInstanceLock second(dir.path());
    EXPECT_EQ(second.TryLock(), Result::HeldByAnotherCopy);
}

TEST(SingleInstanceLock, AMissingFolderIsUnavailableAndStaysMissing)
{
    TempDir dir;
    const std::filesystem::path missing = dir.path() / "missing";
    SingleInstanceLock lock(missing);

    EXPECT_EQ(lock.TryLock(), Result::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The reason a command-line user is told is the folder's mode, not the lock
// file that could not be made in it.
TEST(SingleInstanceLock, AWriteProtectedFolderWithoutALockFileIsUnavailableForItsMode)
{
    RUN_UNPRIVILEGED_OR_SKIP();
    if (!KeepsFolderWritePermission(std::filesystem::temp_directory_path())) {
        GTEST_SKIP() << "FAT and Windows keep no write permission of a folder";
    }
    TempDir dir;
    MakeReadOnly(dir.path());
    SingleInstanceLock lock(dir.path());

    const Result result = lock.TryLock();
    const int error = platform::LastErrorCode();
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(result, Result::Unavailable);
    EXPECT_EQ(error, kAccessDeniedError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / SingleInstanceLock::kFileName));
}

// A lock file another user made, or one that was made read-only, is no reason
// to let a second copy in.
TEST(SingleInstanceLock, AWriteProtectedLockFileStillKeepsASecondCopyOut)
{
    RUN_UNPRIVILEGED_OR_SKIP();
    TempDir dir;
    const std::filesystem::path file = dir.WriteFile(SingleInstanceLock::kFileName, "");
    MakeReadOnly(file);
    {
        auto first = std::make_unique<SingleInstanceLock>(dir.path());
        SingleInstanceLock second(dir.path());

        EXPECT_EQ(first->TryLock(), Result::Taken);
        EXPECT_EQ(second.TryLock(), Result::HeldByAnotherCopy);
        first.reset();
        EXPECT_EQ(second.TryLock(), Result::Taken);
    }
    // Windows removes no read-only file, so the temporary folder would stay.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}
