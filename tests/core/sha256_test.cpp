/*
 * Checks SHA-256 in its three forms: over a whole text, over pieces given to Update and closed by
 * Finish, and over a file. The first two tests tie Sha256Of to known digests; the later ones use
 * it as the measure for the other two forms.
 */
#include "core/hex_text.h"
#include "core/sha256.h"
#include "core/file_digest.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Sha256, GivesTheDigestsOfTheStandardsExamples)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, digest] : cases) {
        // The cut to 60 characters keeps the text of a million letters out of a failure message.
        EXPECT_EQ(LowerHex(Sha256Of(text)), digest) << text.substr(0, 60);
    }
}

TEST(Sha256, TakesEveryLengthAroundTheBlockEdges)
{
    // 55 bytes leave room for the length in the last block, 56 do not, 64 fill a block.
    const std::pair<std::size_t, std::string> cases[] = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& [length, digest] : cases) {
        EXPECT_EQ(LowerHex(Sha256Of(std::string(length, 'a'))), digest) << length;
    }
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole)
{
    const std::string text(1000, 'q');
    const Sha256Digest whole = Sha256Of(text);
    // The sizes cross the 64-byte block in different ways. Pieces of 333 bytes, for example, leave
    // a last piece of 1 byte, as 3 times 333 is 999 of the 1000.
    for (const std::size_t piece : {1u, 63u, 64u, 65u, 333u}) {
        Sha256 hash;
        for (std::size_t offset = 0; offset < text.size(); offset += piece) {
            // substr shortens the last piece to what is left. The copy has a name because Update
            // is given a pointer into it.
            const std::string part = text.substr(offset, piece);
            hash.Update({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()});
        }
        EXPECT_EQ(hash.Finish(), whole) << piece;
    }
}

TEST(Sha256, OfAFileIsTheDigestOfItsBytesAndNothingWithoutOne)
{
    const TempDir folder;
    // 200,000 bytes are exactly 3125 blocks, so the padding needs a block of its own.
    const std::string bytes(200'000, 'z');
    const std::filesystem::path file = folder.WriteFile("file.bin", bytes);
    EXPECT_EQ(Sha256OfFile(file, platform::Links::Refuse), Sha256Of(bytes));
    // A file that is not there gives no digest at all, which keeps it apart from an empty file,
    // whose digest is a valid one.
    EXPECT_EQ(Sha256OfFile(folder.path() / "missing.bin", platform::Links::Refuse), std::nullopt);
    EXPECT_EQ(Sha256OfFile(folder.path(), platform::Links::Refuse), std::nullopt) << "a folder is no file";
}

} // namespace
