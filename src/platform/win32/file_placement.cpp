#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

namespace platform {

Placement RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the system itself refuses a name taken, in the same step as the move.
    if (::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), 0) != FALSE) {
        return Placement::Placed;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placement::NameTaken : Placement::Failed;
}

} // namespace platform
