/*
 * Builds demo cards in temporary folders and checks them, both as raw bytes and as the card code
 * reads them back. A literal table lists the folders, names and file beginnings a finished card
 * must show, and one test walks it against the disk. The others cover the dates of user folders,
 * the clean-up after a failed write, and the exact bytes of the PNG and WAV encoders. Each card
 * test fills its own temporary folder, so no test depends on another having run.
 */
#include "demo_card.h"
#include "demo_media.h"

#include "card/card_items.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "core/cp932.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ExpectedItem {
    const char* utf8Name;
    const char* dataFile; // below the card root
    // Empty for the .dat entries of the user folder list: a zero-length substring equals it
    // whatever the file holds, so there only the file's existence is tested.
    std::string magic;    // the first bytes of the data file
};

struct ExpectedFolder {
    const char* mgrFile; // below the card root
    std::string headerStart;
    // An item's position is also the slot it must occupy: the third picture, "ねこ the cat", is
    // looked up in slot 2.
    std::vector<ExpectedItem> items;
};

const std::string kPngMagic("\x89PNG\r\n\x1A\n", 8);
const std::string kWavMagic("RIFF");

std::vector<ExpectedFolder> ExpectedCard()
{
    // The header texts contain NUL bytes, so each is built with its length: 6 + 1 + 3 + 1 = 11.
    // Without the length the string would end at the first NUL, and the comparison would cover
    // only "QFS100" and miss a wrong folder kind.
    return {
        {"PRIVATE/QF_S100/PICTURE/PICMGR00.MGR",
         std::string("QFS100\0PIC\0", 11),
         {{"富士山 Mt. Fuji", "PRIVATE/QF_S100/PICTURE/PIC0000.png", kPngMagic},
          {"Sunset 夕焼け", "PRIVATE/QF_S100/PICTURE/PIC0001.png", kPngMagic},
          {"ねこ the cat", "PRIVATE/QF_S100/PICTURE/PIC0002.png", kPngMagic}}},
        {"PRIVATE/QF_S100/SOUND/SNDMGR00.MGR",
         std::string("QFS100\0SND\0", 11),
         {{"ベル Bell", "PRIVATE/QF_S100/SOUND/SND0000.wav", kWavMagic},
          {"Chime チャイム", "PRIVATE/QF_S100/SOUND/SND0001.wav", kWavMagic}}},
        {"PRIVATE/QF_S100/USER/USRMGR00.MGR",
         std::string("QFS100\0USR\0", 11),
         {{"旅行", "PRIVATE/QF_S100/USER/UFL0000.dat", ""}, {"仕事", "PRIVATE/QF_S100/USER/UFL0001.dat", ""}}},
        {"PRIVATE/QF_S100/USER/UF000/UFMGR00.MGR",
         std::string("QFS100\0UFL\0", 11),
         {{"京都 Kyoto 2024", "PRIVATE/QF_S100/USER/UF000/UF0000.png", kPngMagic},
          {"Beach 海辺", "PRIVATE/QF_S100/USER/UF000/UF0001.png", kPngMagic}}},
        {"PRIVATE/QF_S100/USER/UF001/UFMGR00.MGR",
         std::string("QFS100\0UFL\0", 11),
         {{"ホワイトボード whiteboard", "PRIVATE/QF_S100/USER/UF001/UF0000.png", kPngMagic}}},
    };
}

// Counts over slots 0 to 99 rather than just the expected ones, so a stray entry behind the listed
// items makes the total differ.
int InUseSlotCount(const CMgrFile& mgr)
{
    int count = 0;
    for (int slot = 0; slot < 100; ++slot) {
        count += mgr.IsInUse(slot) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(DemoCard, RegistersEveryItemUnderItsNameAndRefusesAUsedFolder)
{
    TempDir temp;
    const std::filesystem::path card = temp.path() / "card";
    std::filesystem::create_directory(card); // an existing empty folder is accepted
    ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);

    for (const ExpectedFolder& folder : ExpectedCard()) {
        SCOPED_TRACE(folder.mgrFile);
        // A file shorter than the expected start gives a shorter substring, which fails the
        // comparison instead of throwing.
        EXPECT_EQ(ReadFileBytes(card / folder.mgrFile).substr(0, folder.headerStart.size()), folder.headerStart);
        const CMgrFile mgr = CMgrFile::Load(card / folder.mgrFile, 0);
        ASSERT_TRUE(mgr.IsLoaded());
        EXPECT_EQ(InUseSlotCount(mgr), static_cast<int>(folder.items.size()));
        for (int slot = 0; slot < static_cast<int>(folder.items.size()); ++slot) {
            const ExpectedItem& item = folder.items[static_cast<std::size_t>(slot)];
            EXPECT_TRUE(mgr.IsInUse(slot));
            // The name is compared as CP932 bytes, while the table keeps it in UTF-8 to stay
            // readable here.
            EXPECT_EQ(mgr.GetName(slot), Utf8ToCp932(item.utf8Name).value());
            EXPECT_TRUE(std::filesystem::is_regular_file(card / item.dataFile)) << item.dataFile;
            EXPECT_EQ(ReadFileBytes(card / item.dataFile).substr(0, item.magic.size()), item.magic) << item.dataFile;
        }
    }

    // Taken before the refused calls, so the comparison at the end shows that a refusal leaves the
    // existing card's picture list unchanged.
    const std::string mgrBefore = ReadFileBytes(card / "PRIVATE/QF_S100/PICTURE/PICMGR00.MGR");
    const std::filesystem::path plainFile = temp.WriteFile("not-a-folder", "x");
    for (const std::filesystem::path& used : {card, plainFile}) {
        EXPECT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, used), DemoCardResult::CardFolderInUse) << used;
    }
    EXPECT_EQ(ReadFileBytes(card / "PRIVATE/QF_S100/PICTURE/PICMGR00.MGR"), mgrBefore);
    EXPECT_EQ(ReadFileBytes(plainFile), "x");
}

TEST(DemoCard, UserFoldersCarryTheDateOfTheirListEntry)
{
    TempDir temp;
    const std::filesystem::path card = temp.path() / "card";
    ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made);
    CIniFile model;
    ASSERT_TRUE(model.Load(std::filesystem::path(QUILLFERN_INI_DIR) / "QF-S100.ini"));

    // The clock is read after the card was made, so a minute is taken off to let entries written
    // just before still count as recent. A zero or long past date fails.
    const std::time_t madeAfter = std::time(nullptr) - 60;
    std::vector<CardItem> userFolders;
    ReadCardItems(CFolderDef(model, Text(SystemText::UserFolderSection), card, -1), IncompleteMgrFile::UseWhatWasRead,
                  [&](CardItem&& item) { userFolders.push_back(std::move(item)); });

    // Without this check an empty list would pass, since the loop below would test nothing.
    ASSERT_EQ(userFolders.size(), 2u);
    for (const CardItem& folder : userFolders) {
        EXPECT_GT(folder.times.lastWrite, madeAfter) << folder.name;
    }
}

TEST(DemoCard, AFailedWriteLeavesNoHalfCard)
{
    TempDir temp;
    // The ring tone folder comes after the pictures and cannot get its MGR file.
    std::string model = ReadFileBytes(std::filesystem::path(QUILLFERN_INI_DIR) / "QF-S100.ini");
    const std::size_t headerAt = model.find("MGR_HEADER=51465331303000534E44");
    // Stops the test if the definition no longer has this header; otherwise an unchanged model
    // would be used and the write would not fail as intended.
    ASSERT_NE(headerAt, std::string::npos);
    // Replaces everything up to the line end, so no rest of the old value stays behind the emptied
    // key.
    model.replace(headerAt, model.find_first_of("\r\n", headerAt) - headerAt, "MGR_HEADER=");
    temp.WriteFile("ini/QF-S100.ini", model);

    const std::filesystem::path card = temp.path() / "card";
    EXPECT_EQ(MakeDemoCard(temp.path() / "ini", card), DemoCardResult::WriteFailed);
    // The card folder did not exist before the call, so the folder itself must be gone too, not
    // just the files in it.
    EXPECT_FALSE(std::filesystem::exists(card));
}

TEST(DemoMedia, PngAndWavBytes)
{
    const std::vector<unsigned char> redPixelPng{
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                         // signature
        0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,                         // IHDR
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, // 1x1, 8-bit RGB
        0x90, 0x77, 0x53, 0xDE,                                                 // CRC
        0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54,                         // IDAT
        0x78, 0x01, 0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0xFF, 0x00, 0x00,       // zlib, one stored block
        0x03, 0x01, 0x01, 0x00,                                                 // Adler-32
        0x8D, 0x1D, 0xE5, 0x82,                                                 // CRC
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82, // IEND
    };
    // With one pixel only the first colour can show, so the blue passed as second must not appear
    // in the bytes.
    const RgbImage redPixel = PaintPicture(PicturePattern::Checks, {255, 0, 0}, {0, 0, 255}, 1, 1);
    // Compares the whole file, so a different but equally valid encoding fails as well.
    EXPECT_EQ(EncodePng(redPixel), std::string(redPixelPng.begin(), redPixelPng.end()));

    // 10 ms at 8000 samples per second: 80 one-byte samples after a 44-byte header.
    const std::vector<unsigned char> wavHeader{
        'R', 'I', 'F', 'F', 0x74, 0x00, 0x00, 0x00, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
        0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x40, 0x1F, 0x00, 0x00, 0x40, 0x1F, 0x00, 0x00,
        0x01, 0x00, 0x08, 0x00, 'd', 'a', 't', 'a', 0x50, 0x00, 0x00, 0x00,
    };
    const std::string wav = EncodeWavTone({{1000, 10}});
    // Must hold before the sample at index 44 is read below.
    ASSERT_EQ(wav.size(), 44u + 80u);
    EXPECT_EQ(wav.substr(0, 44), std::string(wavHeader.begin(), wavHeader.end()));
    // Plain char may be signed, where this byte would read as -128 and not equal 128; hence the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(wav[44]), 0x80); // a sine starts at the midpoint
}
