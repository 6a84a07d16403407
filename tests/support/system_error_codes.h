#pragma once

// The codes the system gives for failures that tests cause on purpose, in
// the system's own numbering (errno values on POSIX, Win32 codes on Windows).
#ifdef _WIN32
inline constexpr int kAccessDeniedError = 5;        // ERROR_ACCESS_DENIED: a read-only file written
inline constexpr int kFolderDeletedAsFileError = 5; // DeleteFileW on a folder
#else
#include <cerrno>
inline constexpr int kAccessDeniedError = EACCES;
inline constexpr int kFolderDeletedAsFileError = EISDIR;
#endif
