/*
 * Checks the life of the files FittedCopies writes: they share one private folder below the given
 * parent, and that folder goes when the object is destroyed. A parent that is empty or not a
 * folder must make Write return nothing and leave the disk alone.
 */
#include "ops/fitted_copies.h"
#include "file_system.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::array<std::uint8_t, 3> kBytes = {1, 2, 3};

TEST(FittedCopies, EachCopyIsAFileOfItsOwnInAPrivateFolderThatGoesWithTheObject)
{
    const TempDir temporary;
    // Declared outside the block so that the path can still be checked once the destructor has
    // run.
    fs::path folder;
    {
        FittedCopies copies(temporary.path());
        const std::optional<fs::path> first = copies.Write(kBytes, "jpg");
        const std::optional<fs::path> second = copies.Write(kBytes, "png");
        ASSERT_TRUE(first && second);
        EXPECT_NE(*first, *second);
        EXPECT_EQ(first->parent_path(), second->parent_path());
        EXPECT_EQ(first->parent_path().parent_path(), temporary.path());
        EXPECT_EQ(first->extension(), ".jpg");
        EXPECT_EQ(ReadFileBytes(*second), std::string("\x01\x02\x03"));
        folder = first->parent_path();
#ifndef _WIN32
        // FAT keeps no modes of its own: the mount gives every folder the same ones.
        if (!IsOnFat(folder)) {
            EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        }
#endif
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

// Without a temporary folder nothing is written anywhere, the current folder least of all.
TEST(FittedCopies, WithoutATemporaryFolderNothingIsWritten)
{
    const TempDir scratch;
    const fs::path notAFolder = scratch.WriteFile("file", "");
    const fs::path before = fs::current_path();
    // A relative path made from the empty parent would land in the current folder, so that is
    // moved to where the count below would notice it.
    fs::current_path(scratch.path());
    for (const fs::path& parent : {fs::path(), notAFolder}) {
        FittedCopies copies(parent);
        EXPECT_EQ(copies.Write(kBytes, "jpg"), std::nullopt) << parent;
    }
    fs::current_path(before);
    // The one entry is the test's own "file".
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

} // namespace
