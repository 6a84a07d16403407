/*
 * Checks the Windows side of the platform layer: which drives count as cards, how paths are handed
 * to the system, and how environment variables are read. The drive and path rules run over tables
 * of inputs and results, while the other two tests ask the machine and process they run on.
 */
#include "platform/platform.h"
#include "platform/win32/card_drive.h"
#include "platform/win32/long_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(IsCardDrive, TakesRemovableMediaAndFixedOnesOnACardReadersBus)
{
    const struct {
        UINT driveType;
        // Empty when the bus is not known. A removable drive is a card even then, but a fixed one
        // needs USB, SD or MMC, and the other drive types are refused even on USB.
        std::optional<STORAGE_BUS_TYPE> bus;
        bool card;
    } cases[] = {
        {DRIVE_REMOVABLE, std::nullopt, true},
        {DRIVE_REMOVABLE, BusTypeUsb, true},
        {DRIVE_FIXED, BusTypeUsb, true},
        {DRIVE_FIXED, BusTypeSd, true},
        {DRIVE_FIXED, BusTypeMmc, true},
        {DRIVE_FIXED, BusTypeSata, false},
        {DRIVE_FIXED, BusTypeNvme, false},
        {DRIVE_FIXED, BusTypeUnknown, false},
        {DRIVE_FIXED, std::nullopt, false},
        {DRIVE_REMOTE, BusTypeUsb, false},
        {DRIVE_CDROM, BusTypeUsb, false},
        {DRIVE_RAMDISK, std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsCardDrive(c.driveType, c.bus), c.card)
            << "type " << c.driveType << " bus " << (c.bus ? int(*c.bus) : -1);
    }
}

TEST(RemovableCardRoots, NeverListsTheSystemDrive)
{
    const char* systemDrive = std::getenv("SystemDrive");
    // Must stop the test, as a path cannot be built from a null pointer.
    ASSERT_NE(systemDrive, nullptr);
    const std::filesystem::path systemRoot = std::filesystem::path(systemDrive) / "";
    const std::vector<std::filesystem::path> roots = platform::RemovableCardRoots();
    EXPECT_EQ(std::find(roots.begin(), roots.end(), systemRoot), roots.end()) << systemRoot;
}

TEST(SystemPath, GivesThePathsPastTheClassicLimitInTheLongForm)
{
    // With "C:\" in front this makes 253 characters: below the 260 of MAX_PATH, but past the 248
    // that Windows allows for a new directory, so the long form is already due.
    const std::wstring deep(250, L'd');
    const struct {
        std::wstring path;
        std::wstring system;
    } cases[] = {
        {L"C:\\card\\PIC00001.jpg", L"C:\\card\\PIC00001.jpg"},
        {L"relative/short", L"relative/short"},
        {L"C:\\" + deep, L"\\\\?\\C:\\" + deep},
        {L"C:/a/../" + deep + L"/./b", L"\\\\?\\C:\\" + deep + L"\\b"},
        {L"\\\\server\\share\\" + deep, L"\\\\?\\UNC\\server\\share\\" + deep},
        {L"\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + deep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::SystemPath(c.path), c.system) << std::filesystem::path(c.path).string();
    }
}

// A user's folder beyond the ANSI code page, as %APPDATA% of a Japanese user
// name is on a Western system, arrives whole; getenv would bring question marks.
TEST(EnvironmentVariable, GivesTheVariablesUtf16TextAsUtf8)
{
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QUILLFERN_TEST_FOLDER", L"C:\\Users\\\u5c71\u7530\\AppData"));
    // The escapes are the UTF-8 bytes of the two characters, three for each: U+5C71 is E5 B1 B1
    // and U+7530 is E7 94 B0.
    EXPECT_EQ(platform::EnvironmentVariable("QUILLFERN_TEST_FOLDER"), "C:\\Users\\\xe5\xb1\xb1\xe7\x94\xb0\\AppData");
    // A null value removes the variable, which must read as absent and not as an empty text.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QUILLFERN_TEST_FOLDER", nullptr));
    EXPECT_EQ(platform::EnvironmentVariable("QUILLFERN_TEST_FOLDER"), std::nullopt);
}

} // namespace
