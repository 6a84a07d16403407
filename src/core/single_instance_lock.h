#pragma once

#include "platform/platform.h"

#include <filesystem>

// One running copy of the program, the window or the command line, per program
// folder (per user, for an installed copy): two copies would each write the
// card's MGR files from their own list and undo each other's work. The lock is
// a file in the lock folder (the program folder, or the user's state folder),
// held until the object is destroyed or the process ends.
class SingleInstanceLock {
public:
    enum class Result {
        Taken,             // this copy holds the folder
        HeldByAnotherCopy, // a copy that is still running holds it
        Unavailable,       // no lock file can be made there (a read-only or missing folder)
    };

    static constexpr const char* kFileName = "quillfern.lock";

    explicit SingleInstanceLock(const std::filesystem::path& lockDir);

    // Does not wait for another copy. A lock left by a copy that no longer runs is taken over.
    // Unavailable leaves the system's reason for platform::LastErrorCode.
    Result TryLock();

private:
    platform::FileLock m_file;
};
