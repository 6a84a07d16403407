#include "unprivileged_run.h"

#include "temp_dir.h"

#include <windows.h>

#include <fstream>

// Windows keeps a read-only file from every user, administrators included, so
// the test goes on in this process. Wine run by root leaves the file to the
// host, which lets root write it; that is told by trying.
Privileges RunUnprivileged()
{
    const TempDir dir;
    const std::filesystem::path probe = dir.path() / "read-only";
    std::ofstream(probe).put('x');
    ::SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_READONLY);
    const HANDLE written = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool refused = written == INVALID_HANDLE_VALUE;
    if (!refused) {
        ::CloseHandle(written);
    }
    ::SetFileAttributesW(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
    return refused ? Privileges::Unprivileged : Privileges::CannotDrop;
}
