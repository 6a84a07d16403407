#pragma once

#include <QLockFile>

#include <filesystem>

// One running copy of the program per program folder: two copies would each
// write the card's MGR files from their own list and undo each other's work.
// The lock is a file in the program folder, held until the object is destroyed.
class SingleInstanceLock {
public:
    enum class Result {
        Taken,             // this copy holds the folder
        HeldByAnotherCopy, // a copy that is still running holds it
        Unavailable,       // no lock file can be made there (a read-only or missing folder)
    };

    static constexpr const char* kFileName = "quillfern.lock";

    explicit SingleInstanceLock(const std::filesystem::path& programDir);

    // Does not wait for another copy. A lock left by a copy that no longer runs is taken over.
    Result TryLock();

private:
    QLockFile m_file;
};

// Takes the program folder for this copy. False, once the user has been told,
// when another copy holds it; the caller then ends without touching the folder.
bool ClaimProgramFolder(SingleInstanceLock& lock);
