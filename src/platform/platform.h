#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the C++ standard library cannot do for us, one implementation per OS
// (posix/, win32/). Texts returned here are native (UTF-8 on POSIX); callers
// convert them with core/cp932.h.
namespace platform {

// The folder of the running executable.
std::filesystem::path ProgramDir();

// The roots of the removable card volumes this machine shows now, in the
// order the system lists them (mount points on POSIX, "E:\" roots on Windows).
std::vector<std::filesystem::path> RemovableCardRoots();

// Bytes the current user may still write on the volume holding the path.
std::optional<std::uint64_t> FreeBytes(const std::filesystem::path& path);

// Bytes per cluster (allocation unit) of the volume holding the path.
std::optional<std::uint32_t> ClusterSize(const std::filesystem::path& path);

// The system's message text for an errno value (a Win32 error code on Windows).
std::string SystemErrorText(int errorCode);

// The error code of the last failed system call on this thread.
int LastErrorCode();

// A file's times in seconds since 1970 (UTC).
struct FileTimes {
    std::time_t creation = 0;
    std::time_t lastWrite = 0;
};

// The file's times; where the file system keeps no creation time, creation
// is the write time. Nothing when the file cannot be queried.
std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path);

// The calendar form of the time in the user's time zone; nothing for a time
// the system cannot convert.
std::optional<std::tm> LocalTime(std::time_t time);

// Gives the file the hidden attribute, keeping its other attributes; a
// successful no-op on a file system without such attributes.
bool MakeFileHidden(const std::filesystem::path& path);

// Clears the read-only (and hidden, system) attributes so the file can be
// replaced; a successful no-op on a file system without such attributes.
bool MakeFileNormal(const std::filesystem::path& path);

// Asks the system to put the file's data and directory entry on the device.
bool SyncFile(const std::filesystem::path& path);

// Asks the system to put the folder's entries (a rename in it) on the
// device; a successful no-op where the system offers no such request.
bool SyncFolder(const std::filesystem::path& folder);

} // namespace platform
