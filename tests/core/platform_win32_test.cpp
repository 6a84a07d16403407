/*
 * Checks which Windows drives count as cards: a table puts drive types and buses through
 * IsCardDrive, and a second test asks the running machine for its card roots.
 */
#include "platform/platform.h"
#include "platform/win32/card_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

TEST(IsCardDrive, TakesRemovableMediaAndFixedOnesOnACardReadersBus)
{
    const struct {
        UINT driveType;
        // Empty when no bus is given: a removable drive is a card even then, a fixed one is not.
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
        // An absent bus prints as -1 in the failure text.
        EXPECT_EQ(platform::IsCardDrive(c.driveType, c.bus), c.card)
            << "type " << c.driveType << " bus " << (c.bus ? int(*c.bus) : -1);
    }
}

TEST(RemovableCardRoots, NeverListsTheSystemDrive)
{
    const char* systemDrive = std::getenv("SystemDrive");
    // ASSERT ends the test here, because the next line builds a path from the pointer and a null
    // one would be undefined behaviour.
    ASSERT_NE(systemDrive, nullptr);
    const std::filesystem::path systemRoot = std::filesystem::path(systemDrive) / "";
    const std::vector<std::filesystem::path> roots = platform::RemovableCardRoots();
    EXPECT_EQ(std::find(roots.begin(), roots.end(), systemRoot), roots.end()) << systemRoot;
}

} // namespace
