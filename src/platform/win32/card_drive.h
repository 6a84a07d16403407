#pragma once

#include "platform/win32/windows_api.h"

#include <winioctl.h>

#include <optional>

namespace platform {

// Whether a drive of this type (GetDriveTypeW), on this bus when it could be
// asked, is where a card can sit. Removable media always are; many USB and SD
// card readers report fixed media, and their bus tells them apart from a disk.
bool IsCardDrive(UINT driveType, std::optional<STORAGE_BUS_TYPE> bus);

} // namespace platform
