#include "platform/platform.h"

#include "platform/win32/windows_api.h"

#include <string>

namespace platform {

std::vector<std::filesystem::path> RemovableCardRoots()
{
    std::vector<std::filesystem::path> roots;
    const DWORD presentDrives = ::GetLogicalDrives();
    // A and B are floppy drives, never a card reader. A reader without a card
    // still counts: only the drive type is asked for.
    for (wchar_t letter = L'C'; letter <= L'Z'; ++letter) {
        if ((presentDrives & (DWORD{1} << (letter - L'A'))) == 0) {
            continue;
        }
        const std::wstring root{letter, L':', L'\\'};
        if (::GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE) {
            roots.emplace_back(root);
        }
    }
    return roots;
}

} // namespace platform
