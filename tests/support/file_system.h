#pragma once

#include <filesystem>
#include <string>
#include <utility>

// The card is FAT, and the core tests also run on a FAT mount (scripts/test-vfat).
// What FAT cannot hold is tested elsewhere or skipped with the reason.

// True when the path lies on a FAT file system: no links, write times in
// steps of 2 seconds, files below 4 GiB, no ':' and no trailing dot in names.
bool IsOnFat(const std::filesystem::path& path);

// Takes the write permission away from every user; on Windows and FAT this
// is the read-only attribute.
void MakeReadOnly(const std::filesystem::path& path);

// True when this process can make a new file in the folder, whatever the
// folder's modes say (Windows keeps no write permission on a folder).
bool FolderTakesNewFiles(const std::filesystem::path& folder);

// Whether what a test sets up below the folder can exist there: a folder
// without write permission that refuses new files (not on FAT, not on
// Windows), a symbolic link (not on FAT, not for a Windows user without the
// right, not under Wine), a name that ends in a dot (not on FAT or Windows,
// which drop the dot). Each is tried out on a scratch name.
bool KeepsFolderWritePermission(const std::filesystem::path& folder);
bool HoldsLinks(const std::filesystem::path& folder);
bool KeepsTrailingDots(const std::filesystem::path& folder);
// Whether names that differ only in ASCII case name one file there, as on
// FAT and on Windows, whatever system mounts it.
bool NamesMatchWithoutCase(const std::filesystem::path& folder);
// Whether a FIFO can be made there: not on FAT, never on Windows.
bool HoldsFifos(const std::filesystem::path& folder);

// A file held open, so that whether a later write replaced the file under
// its name or changed it in place can be told on any file system, FAT included,
// where no hard link could keep the old file. Windows replaces no file that
// is held open, whatever it shares; there the file's identity and bytes are
// noted instead, and Bytes() gives the bytes it had when noted.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // True when the path still names the held file.
    bool IsStillAt(const std::filesystem::path& path) const;
    // The held file's bytes now, whatever its name holds.
    std::string Bytes() const;

private:
#ifdef _WIN32
    std::pair<unsigned long, unsigned long long> m_identity;
    std::string m_bytes;
#else
    int m_descriptor = -1;
#endif
};
