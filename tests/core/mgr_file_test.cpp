/*
 * Pins down the byte layout that CMgrFile reads and writes: a 32-byte header followed by 100 slots
 * of 96 bytes. CreateFresh makes an image in memory and Write puts it on disk, where the tests
 * compare raw bytes; Load goes the other way, from files made by CardBytes. A LogCapture in each
 * test collects messages, so that failures to open or read can be told apart and normal work shown
 * to be silent.
 */
#include "card/mgr_file.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 32 + 100 * 96 = 9632, the size of every file written in full.
constexpr std::size_t kFileSize = 9632;

// Slot 0 starts at 32, slot 1 at 128 and slot 99 at 9536, which leaves exactly 96 bytes to the
// end.
std::size_t SlotStart(int slot)
{
    return 32 + 96 * static_cast<std::size_t>(slot);
}

// Each byte is one more than the last, so a header copied from the wrong place or cut short shows
// up: from 0xA0, byte 31 is 0xBF.
std::vector<std::uint8_t> Header(std::size_t count, std::uint8_t first)
{
    std::vector<std::uint8_t> header(count);
    for (std::size_t i = 0; i < count; ++i) {
        header[i] = static_cast<std::uint8_t>(first + i);
    }
    return header;
}

// Writes the fresh image of the index to a file and returns the file's bytes.
std::string WrittenFreshImage(const TempDir& dir, int index, const std::vector<std::uint8_t>& header)
{
    const auto path = dir.path() / "FRESH.MGR";
    CMgrFile fresh = CMgrFile::CreateFresh(index, header);
    EXPECT_TRUE(fresh.Write(path));
    return ReadFileBytes(path);
}

TEST(CMgrFile, EmptyImageOfIndex3HasNumbersCodeAndLocaleInEverySlot)
{
    TempDir dir;
    LogCapture log;
    const std::string bytes = WrittenFreshImage(dir, 3, Header(32, 0xA0));
    ASSERT_EQ(bytes.size(), kFileSize);

    EXPECT_EQ(bytes.substr(0, 4), "\xA0\xA1\xA2\xA3");
    EXPECT_EQ(static_cast<unsigned char>(bytes[31]), 0xBFu);
    // A slot begins with its item number, high byte first: index 3, slot 0 is 300, or 0x012C, and
    // slot 99 is 399, or 0x018F.
    EXPECT_EQ(bytes.substr(SlotStart(0), 4), std::string("\x00\x00\x01\x2C", 4));
    EXPECT_EQ(bytes.substr(SlotStart(1), 4), std::string("\x00\x00\x01\x2D", 4));
    EXPECT_EQ(bytes.substr(SlotStart(99), 4), std::string("\x00\x00\x01\x8F", 4));
    // After the number come three zeros, the in-use byte at 7, three zeros, the code 0x11 at 11,
    // the locale padded to 11 bytes from 12, the name length at 23 and 72 name bytes from 24. That
    // makes 92 bytes. Lengths are given explicitly because a literal would otherwise end at its
    // first zero.
    const std::string slotTail = std::string("\x00\x00\x00", 3) + std::string(1, '\0') + std::string("\x00\x00\x00", 3)
        + "\x11" + std::string("ja-JP\0\0\0\0\0\0", 11) + std::string(1, '\0') + std::string(72, '\0');
    for (int slot = 0; slot < 100; ++slot) {
        EXPECT_EQ(bytes.substr(SlotStart(slot) + 4, 92), slotTail) << "slot " << slot;
    }
    EXPECT_TRUE(log.Texts().empty());
}

TEST(CMgrFile, HeaderBytesPastThe32ndAreIgnored)
{
    TempDir dir;
    LogCapture log;
    const std::string bytes = WrittenFreshImage(dir, 0, Header(40, 0x10));
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(static_cast<unsigned char>(bytes[31]), 0x2Fu);
    // The 33rd header byte would land on the number of slot 0, which must be 0 for index 0.
    EXPECT_EQ(bytes.substr(32, 4), std::string(4, '\0'));
}

std::string Repeat(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct NameCutCase {
    const char* what;
    std::string name;
    // Counted in bytes; a negative limit leaves only the cap of 72.
    int limit;
    std::size_t stored;
};

TEST(CMgrFile, SetNameCutsToTheLimitAndNeverInsideADoubleByteCharacter)
{
    const std::string ascii100 = Repeat("0123456789", 10);
    const std::string hiragana = Repeat("\x82\xA0", 20);  // "あ" x 20
    const std::string katakana = Repeat("\xB1", 10);      // half-width, one byte each
    // In double-byte text a cut that falls after a lead byte drops that byte too: hiragana at
    // limit 5 keeps two characters, 4 bytes. An "a" in front shifts the pairs, so the 72nd byte is
    // a lead byte and 71 are kept. Half-width katakana have high bytes as well but stand alone, so
    // limit 5 keeps all 5.
    const std::vector<NameCutCase> cases = {
        {"40 of 40", ascii100.substr(0, 40), 40, 40},
        {"40 cut to 36", ascii100.substr(0, 40), 36, 36},
        {"no limit caps at 72", ascii100, -1, 72},
        {"limit above 72 caps at 72", ascii100, 100, 72},
        {"zero limit", "abc", 0, 0},
        {"lead byte at the cut dropped", hiragana, 5, 4},
        {"cut between characters", hiragana, 6, 6},
        {"ascii then lead byte", "a\x82\xA0", 2, 1},
        {"lead byte at the 72nd byte", "a" + Repeat("\x82\xA0", 40), -1, 71},
        {"half-width katakana cut exactly", katakana, 5, 5},
    };
    TempDir dir;
    LogCapture log;
    for (const NameCutCase& c : cases) {
        const auto path = dir.path() / "NAME.MGR";
        CMgrFile file = CMgrFile::CreateFresh(0, Header(32, 0));
        // Fills the whole name field first, so a shorter name that failed to clear the rest would
        // leave # bytes behind.
        file.SetName(7, Repeat("#", 72), -1);
        file.SetName(7, c.name, c.limit);
        ASSERT_TRUE(file.Write(path)) << c.what;
        EXPECT_EQ(file.GetName(7), c.name.substr(0, c.stored)) << c.what;

        const std::string bytes = ReadFileBytes(path);
        ASSERT_EQ(bytes.size(), kFileSize) << c.what;
        EXPECT_EQ(static_cast<unsigned char>(bytes[SlotStart(7) + 23]), c.stored) << c.what;
        EXPECT_EQ(bytes.substr(SlotStart(7) + 24, 72), c.name.substr(0, c.stored) + std::string(72 - c.stored, '\0'))
            << c.what;
        // The next slot's number follows the name field directly and would be the first thing
        // damaged by a write that ran over.
        EXPECT_EQ(bytes.substr(SlotStart(8), 4), std::string("\x00\x00\x00\x08", 4)) << c.what;
    }
}

// A 9632-byte card file with every byte 0x5A, then the changes given.
std::string CardBytes(const std::vector<std::pair<std::size_t, std::string>>& changes)
{
    std::string bytes(kFileSize, '\x5A');
    for (const auto& [offset, text] : changes) {
        // Replaces as many bytes as the text has, so the file keeps its size and later offsets
        // stay right.
        bytes.replace(offset, text.size(), text);
    }
    return bytes;
}

struct NameReadCase {
    std::string lengthAndName;  // from the name-length byte on
    std::string name;
};

TEST(CMgrFile, GetNameReadsTheLengthCappedAt72AndStopsAtAZero)
{
    // A length of 3 takes "abc" from "abcdef". A length of 10 stops at the zero after "abcd". A
    // length of 255 is cut to 72, since the field ends there and the next slot begins.
    const std::vector<NameReadCase> cases = {
        {"\x03" "abcdef", "abc"},
        {std::string("\x0A" "abcd\0fgh", 9), "abcd"},
        {std::string(1, '\0') + "abc", ""},
        // Built by append: GCC 12 takes "literal" + std::string at -O2 for an overlapping copy (-Wrestrict).
        {std::string("\xFF").append(Repeat("N", 72)), Repeat("N", 72)},
        {std::string("\x48").append(Repeat("N", 72)), Repeat("N", 72)},
    };
    TempDir dir;
    LogCapture log;
    for (const NameReadCase& c : cases) {
        const auto path = dir.WriteFile("READ.MGR", CardBytes({{SlotStart(2) + 23, c.lengthAndName}}));
        const CMgrFile file = CMgrFile::Load(path, 0);
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.GetName(2), c.name);
    }
}

TEST(CMgrFile, OnlyAnInUseByteOf1CountsAsInUse)
{
    TempDir dir;
    LogCapture log;
    // Byte 7 of a slot is the in-use byte; each of the four slots gets a different value, and only
    // 1 may count.
    const auto path = dir.WriteFile("USE.MGR", CardBytes({
        {SlotStart(0) + 7, std::string(1, '\0')},
        {SlotStart(1) + 7, "\x01"},
        {SlotStart(2) + 7, "\x02"},
        {SlotStart(3) + 7, "\xFF"},
    }));
    CMgrFile file = CMgrFile::Load(path, 0);
    EXPECT_FALSE(file.IsInUse(0));
    EXPECT_TRUE(file.IsInUse(1));
    EXPECT_FALSE(file.IsInUse(2));
    EXPECT_FALSE(file.IsInUse(3));
    // Slot numbers run from 0 to 99, and a query just outside them gives false.
    EXPECT_FALSE(file.IsInUse(-1));
    EXPECT_FALSE(file.IsInUse(100));

    // Slot 3 held 0xFF, so setting it has to store 1 over a nonzero byte, not merely leave that
    // byte alone.
    file.SetInUse(3);
    EXPECT_TRUE(file.IsInUse(3));
}

TEST(CMgrFile, SlotsOutsideTheFileAreNeverChanged)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.path() / "RANGE.MGR";
    CMgrFile file = CMgrFile::CreateFresh(0, Header(32, 0));
    file.SetInUse(100);
    file.SetName(-1, "x", -1);
    file.SetName(100, "x", -1);
    EXPECT_EQ(file.GetName(100), "");
    ASSERT_TRUE(file.Write(path));
    // Comparing the whole file with an untouched image catches a stray write anywhere, not only
    // near the ends.
    EXPECT_EQ(ReadFileBytes(path), WrittenFreshImage(dir, 0, Header(32, 0)));
}

// Looking at a folder never cuts a longer file down to the image.
TEST(CMgrFile, ALongerFileLoadsItsFirst9632BytesAndStaysAsItWas)
{
    TempDir dir;
    LogCapture log;
    // One byte too many is enough to make the file longer; the name sits in slot 99 to show that
    // the image is read to its end.
    const std::string bytes = CardBytes({{SlotStart(99) + 23, "\x02" "zz"}}) + "!";
    const auto path = dir.WriteFile("LONG.MGR", bytes);
    {
        const CMgrFile file = CMgrFile::Load(path, 0);
        EXPECT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.GetName(99), "zz");
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_TRUE(log.Texts().empty());
}

TEST(CMgrFile, AShortFileIsLoggedAndNeverWrittenBack)
{
    TempDir dir;
    LogCapture log;
    // A single missing byte makes the load fail as a whole; no partial image is kept.
    const std::string bytes = CardBytes({}).substr(0, kFileSize - 1);
    const auto path = dir.WriteFile("SHORT.MGR", bytes);
    {
        const CMgrFile file = CMgrFile::Load(path, 0);
        EXPECT_FALSE(file.IsLoaded());
    }
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Text(SystemText::MgrReadFailed) + path.string()});
}

TEST(CMgrFile, AMissingFileIsLoggedAndNotCreated)
{
    TempDir dir;
    LogCapture log;
    const auto path = dir.path() / "NONE.MGR";
    {
        const CMgrFile file = CMgrFile::Load(path, 0);
        EXPECT_FALSE(file.IsLoaded());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // A file that cannot be opened gets a different message from one that is too short, and in
    // both the path follows the text.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Text(SystemText::MgrOpenFailed) + path.string()});
}

} // namespace
