#include "card/item_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

TEST(ItemDataFile, GivesThePathOfItsNameInItsFolder)
{
    const auto folder = std::make_shared<const fs::path>(fs::path("card") / "PICTURE");
    const ItemDataFile file(folder, fs::path("PIC0001.JPG").native());

    EXPECT_EQ(file.Path(), fs::path("card") / "PICTURE" / "PIC0001.JPG");
    EXPECT_EQ(file.FileName(), fs::path("PIC0001.JPG").native());
    EXPECT_FALSE(file.Empty());
    EXPECT_TRUE(ItemDataFile().Empty());
    EXPECT_TRUE(ItemDataFile().Path().empty());
    EXPECT_TRUE(ItemDataFile(fs::path()).Empty());
}

// A thumbnail that arrives after the folder changed carries a path of the
// former folder; a row of the new one with the same file name is not its row.
TEST(ItemDataFile, IsTheSameFileOnlyInTheSameFolder)
{
    const auto picture = std::make_shared<const fs::path>(fs::path("card") / "PICTURE");
    const ItemDataFile fromListing(picture, fs::path("PIC0001.JPG").native());

    EXPECT_EQ(fromListing, ItemDataFile(fs::path("card") / "PICTURE" / "PIC0001.JPG"));
    EXPECT_NE(fromListing, ItemDataFile(fs::path("card") / "MOVIE" / "PIC0001.JPG"));
    EXPECT_NE(fromListing, ItemDataFile(picture, fs::path("PIC0002.JPG").native()));
    EXPECT_NE(fromListing, ItemDataFile());
    EXPECT_EQ(ItemDataFile(), ItemDataFile(fs::path()));
}

} // namespace
