/*
 * Checks the folder walk against the standard directory iterator and the path-based calls on real
 * temporary folders. A helper copies what each visit reports into plain values, so the comparison
 * runs after the walk has ended. The tests cover the agreement entry by entry, folders that give
 * no entries, and a visit that ends the walk early.
 */
#include "platform/platform.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Seen {
    fs::path name;
    bool isFolder;
    std::optional<platform::FileTimes> times;
};

// Returning true from the visit keeps the walk going, so the result holds the entries in the order
// they were reported.
std::vector<Seen> Listed(const fs::path& folder)
{
    std::vector<Seen> seen;
    platform::ForEachFolderEntry(folder, [&](const platform::FolderEntry& entry) {
        seen.push_back({fs::path(fs::path::string_type(entry.Name())), entry.IsFolder(), entry.Times()});
        return true;
    });
    return seen;
}

// Two missing times count as equal and one missing time does not; the values are read only once
// both are known to be there.
bool SameTimes(const std::optional<platform::FileTimes>& a, const std::optional<platform::FileTimes>& b)
{
    return a.has_value() == b.has_value() && (!a || (a->creation == b->creation && a->lastWrite == b->lastWrite));
}

// Files, a folder, and symbolic links to each and to nothing: the listing
// tells them apart as the path-based calls do, entry by entry, and a link is
// no folder, whatever it points to.
TEST(ForEachFolderEntry, AgreesWithTheStandardListingAndThePathCalls)
{
    const TempDir dir;
    dir.WriteFile("P0001.jpg", "data");
    dir.WriteFile(fs::path(u8"写真0002.jpg"), "data");
    dir.WriteFile(fs::path("sub") / "inner.jpg", "data");
    // Creating links can be refused, on Windows for want of a privilege. The error code keeps that
    // from throwing, and the comparison below then runs on the entries that exist.
    std::error_code linkError;
    fs::create_symlink("P0001.jpg", dir.path() / "to file", linkError);
    fs::create_directory_symlink("sub", dir.path() / "to folder", linkError);
    fs::create_symlink("missing", dir.path() / "to nothing", linkError);

    const std::vector<Seen> seen = Listed(dir.path());
    std::vector<fs::path> expectedOrder;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        expectedOrder.push_back(entry.path().filename());
    }
    ASSERT_EQ(seen.size(), expectedOrder.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].name);
        EXPECT_EQ(seen[i].name, expectedOrder[i]);
        const fs::path path = dir.path() / seen[i].name;
        std::error_code error;
        // symlink_status does not follow the link, so "to folder" is expected to be no folder
        // although "sub" is one.
        EXPECT_EQ(seen[i].isFolder, fs::is_directory(fs::symlink_status(path, error)));
        EXPECT_TRUE(SameTimes(seen[i].times, platform::GetFileTimes(path)));
    }
    if (!linkError) {
        // Two files, "sub" and three links make 6; inner.jpg lies one level deeper and must not be
        // listed.
        EXPECT_EQ(seen.size(), 6u);
    }
}

TEST(ForEachFolderEntry, NothingForAFolderThatCannotBeRead)
{
    const TempDir dir;
    const fs::path file = dir.WriteFile("P0001.jpg", "data");
    for (const fs::path& folder : {dir.path() / "missing", file, fs::path()}) {
        EXPECT_TRUE(Listed(folder).empty()) << folder;
    }
}

TEST(ForEachFolderEntry, StopsWhenTheVisitSaysSo)
{
    const TempDir dir;
    for (const char* name : {"a", "b", "c"}) {
        dir.WriteFile(name, "data");
    }
    int visits = 0;
    // The first visit gives 1 < 2 and goes on, the second gives 2 < 2 and stops, so the third file
    // is not visited.
    platform::ForEachFolderEntry(dir.path(), [&](const platform::FolderEntry&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
}

} // namespace
