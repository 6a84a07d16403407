/*
 * Compares the hex text from Md5Hex with known digests. The inputs are the algorithm's own test
 * texts, lengths at the edges of its padding, and a file URI as thumbnail names are made from.
 */
#include "core/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, GivesTheDigestsOfTheAlgorithmsTestSuite)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5Hex(text), digest) << text;
    }
}

TEST(Md5, TakesEveryLengthAroundTheBlockEdges)
{
    // 55, 56 and 64 bytes put the length into the last block, into a block of
    // its own, and after a whole block.
    EXPECT_EQ(Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // The 0x80 byte after 56 bytes leaves 7 of 64, too few for the 8-byte length; after 55 bytes
    // it fits exactly.
    EXPECT_EQ(Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(Md5, NamesTheThumbnailStandardsExampleFile)
{
    // The text of the URI is hashed, not the contents of the picture.
    EXPECT_EQ(Md5Hex("file:///home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697");
}

} // namespace
