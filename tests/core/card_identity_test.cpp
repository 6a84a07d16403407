#include "platform/platform.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

using platform::CardLock;
using platform::IdentityOfCard;

TEST(CardIdentity, IsTheSameForOneFolderAndAnotherForAFolderPutInItsPlace)
{
    TempDir dir;
    const fs::path card = dir.path() / "card";
    fs::create_directories(card / "sub");
    const auto identity = IdentityOfCard(card);
    ASSERT_TRUE(identity.has_value());

    EXPECT_EQ(IdentityOfCard(card / "sub" / ".."), identity);
    EXPECT_NE(IdentityOfCard(card / "sub"), identity);
    // A card taken out leaves an empty folder (the mount point) at its path.
    fs::rename(card, dir.path() / "away");
    fs::create_directory(card);
    EXPECT_NE(IdentityOfCard(card), identity);
    EXPECT_EQ(IdentityOfCard(dir.path() / "away"), identity);
}

TEST(CardIdentity, IsNothingForAMissingFolderOrAFile)
{
    TempDir dir;
    EXPECT_FALSE(IdentityOfCard(dir.path() / "missing").has_value());
    EXPECT_FALSE(IdentityOfCard(dir.WriteFile("file", "x")).has_value());
}

// Two locks of one process are what a second writer sees, short of the
// process boundary (the command-line tests cross it).
TEST(CardLock, ASecondLockOfTheSameCardIsRefusedByWhateverPathUntilTheFirstGoes)
{
    TempDir dir;
    const fs::path card = dir.path() / "card";
    fs::create_directories(card / "sub");
    auto first = std::make_unique<CardLock>();
    ASSERT_EQ(first->TryLock(card), CardLock::Result::Taken);
    EXPECT_EQ(first->Identity(), IdentityOfCard(card));
    CardLock second;

    EXPECT_EQ(second.TryLock(card), CardLock::Result::HeldByAnother);
    EXPECT_EQ(second.TryLock(card / "sub" / ".."), CardLock::Result::HeldByAnother);
    EXPECT_FALSE(second.Identity().has_value());
    CardLock otherCard;
    EXPECT_EQ(otherCard.TryLock(card / "sub"), CardLock::Result::Taken);
    first.reset();
    EXPECT_EQ(second.TryLock(card), CardLock::Result::Taken);
    // The card itself holds nothing of the lock.
    EXPECT_EQ(std::distance(fs::directory_iterator(card), fs::directory_iterator()), 1);
}

TEST(CardLock, LockingAnotherCardLetsGoOfTheFirst)
{
    TempDir dir;
    fs::create_directories(dir.path() / "a");
    fs::create_directories(dir.path() / "b");
    CardLock lock;
    ASSERT_EQ(lock.TryLock(dir.path() / "a"), CardLock::Result::Taken);
    ASSERT_EQ(lock.TryLock(dir.path() / "b"), CardLock::Result::Taken);

    CardLock other;
    EXPECT_EQ(other.TryLock(dir.path() / "a"), CardLock::Result::Taken);
    EXPECT_EQ(other.TryLock(dir.path() / "b"), CardLock::Result::HeldByAnother);
}

TEST(CardLock, AMissingCardIsUnavailable)
{
    TempDir dir;
    CardLock lock;
    EXPECT_EQ(lock.TryLock(dir.path() / "missing"), CardLock::Result::Unavailable);
    EXPECT_FALSE(lock.Identity().has_value());
}
