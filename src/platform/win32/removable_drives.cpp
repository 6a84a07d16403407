#include "platform/platform.h"

#include "platform/win32/card_drive.h"

#include <cstddef>
#include <string>

namespace platform {
namespace {

// The bus of the device behind a drive letter; nothing when the device
// cannot be opened or does not say. No access right is needed for the query,
// so a reader without a card answers too.
std::optional<STORAGE_BUS_TYPE> BusOf(wchar_t letter)
{
    const std::wstring device{L'\\', L'\\', L'.', L'\\', letter, L':'};
    const HANDLE volume = ::CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (volume == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    DWORD returned = 0;
    const bool answered = ::DeviceIoControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query,
                                            &descriptor, sizeof descriptor, &returned, nullptr)
                       && returned >= offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof descriptor.BusType;
    ::CloseHandle(volume);
    if (!answered) {
        return std::nullopt;
    }
    return descriptor.BusType;
}

} // namespace

bool IsCardDrive(UINT driveType, std::optional<STORAGE_BUS_TYPE> bus)
{
    if (driveType == DRIVE_REMOVABLE) {
        return true;
    }
    return driveType == DRIVE_FIXED && bus && (*bus == BusTypeUsb || *bus == BusTypeSd || *bus == BusTypeMmc);
}

std::vector<std::filesystem::path> RemovableCardRoots()
{
    std::vector<std::filesystem::path> roots;
    const DWORD presentDrives = ::GetLogicalDrives();
    // A and B are asked too: a machine without floppy drives may give them to
    // a card reader. A reader without a card still counts.
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if ((presentDrives & (DWORD{1} << (letter - L'A'))) == 0) {
            continue;
        }
        const std::wstring root{letter, L':', L'\\'};
        const UINT driveType = ::GetDriveTypeW(root.c_str());
        // The bus is asked only of fixed drives, so a floppy drive is not woken.
        const std::optional<STORAGE_BUS_TYPE> bus = driveType == DRIVE_FIXED ? BusOf(letter) : std::nullopt;
        if (IsCardDrive(driveType, bus)) {
            roots.emplace_back(root);
        }
    }
    return roots;
}

} // namespace platform
