#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the C++ standard library cannot do for us, one implementation per OS
// (posix/, win32/). Texts returned here are native (UTF-8 on POSIX); callers
// convert them with core/cp932.h.
namespace platform {

// The folder of the running executable.
std::filesystem::path ProgramDir();

// Whether a copy that writes nothing beside itself keeps the user's files in
// the XDG base directories, as an installed copy does too (POSIX desktops);
// Windows keeps them in the roaming application data folder instead.
extern const bool kKeepsFilesInXdgFolders;

// An environment variable's value, as UTF-8 on Windows and as the bytes the
// environment holds on POSIX; nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

// The user's roaming application data folder as Windows knows it, for when
// %APPDATA% is not set; nothing on POSIX, or when the system cannot say.
std::optional<std::filesystem::path> RoamingAppDataFolder();

// Makes the system answer a drive without a medium (an empty card reader)
// with an error instead of a dialog asking for a disk. Called once at start,
// before any drive is asked; POSIX systems show no such dialog.
void SuppressNoDiskDialogs();

// The program's arguments (without the program's name) as UTF-8. POSIX
// hands them through as the terminal gives them (UTF-8 on today's systems);
// Windows passes them in UTF-16.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
// Standard output and standard error, for UTF-8 text: a file or a pipe gets
// the bytes, as does a POSIX terminal. A Windows console, which would read
// them in its own code page, shows the characters themselves, whatever that
// code page is. A write that fails makes the stream bad.
std::ostream& StandardOutput();
std::ostream& StandardError();
// Whether standard error is a terminal a person watches, rather than a file or a pipe.
bool StandardErrorIsTerminal();

// From the call on, Ctrl+C and a request to end the program (SIGINT and
// SIGTERM on POSIX; Ctrl+C and Ctrl+Break at a Windows console) no longer
// end it at once: they are noted, and InterruptRequested tells the program,
// which stops at a point where the card is whole. Before the call they end
// the program as the system does.
void HoldInterrupts();
// Whether such a request came since HoldInterrupts; safe from any thread.
bool InterruptRequested();

// The roots of the removable card volumes this machine shows now, in the
// order the system lists them (mount points on POSIX, "E:\" roots on Windows).
std::vector<std::filesystem::path> RemovableCardRoots();

// Tells when the mounted volumes change, so the card roots are asked again.
// Linux reports a change of the mount table as an exceptional condition
// (POLLPRI) on its open file, which an event loop waits for on NativeHandle;
// Windows sends the window WM_DEVICECHANGE instead and has no handle.
class MountChangeWatcher {
public:
    // Watches the system's own mounts.
    MountChangeWatcher();
#ifndef _WIN32
    // Watches a mount table in the mountinfo format, its devices judged by
    // the sysfs tree below sysRoot. A rewritten file never signals; asking
    // ChangedCardRoots reads it again.
    MountChangeWatcher(const std::filesystem::path& mountTable, const std::filesystem::path& sysRoot);
#endif
    ~MountChangeWatcher();
    MountChangeWatcher(const MountChangeWatcher&) = delete;
    MountChangeWatcher& operator=(const MountChangeWatcher&) = delete;

    // The file descriptor to wait on for an exceptional condition; -1 where
    // there is none.
    std::intptr_t NativeHandle() const;
    // The removable card roots, as RemovableCardRoots gives them, when they
    // differ from the last answer (or from those at construction); nothing
    // when they do not, as for most mount changes (a loop device, a share),
    // or when the mounts cannot be read.
    std::optional<std::vector<std::filesystem::path>> ChangedCardRoots();

private:
    std::optional<std::vector<std::filesystem::path>> ReadCardRoots() const;

    std::intptr_t m_handle = -1;
#ifndef _WIN32
    std::filesystem::path m_sysRoot;
#endif
    std::vector<std::filesystem::path> m_roots;
};

// Bytes the current user may still write on the volume holding the path.
std::optional<std::uint64_t> FreeBytes(const std::filesystem::path& path);

// Bytes per cluster (allocation unit) of the volume holding the path.
std::optional<std::uint32_t> ClusterSize(const std::filesystem::path& path);

// What tells one card from another: the volume serial and the root folder's
// file index on Windows; on POSIX the device (a FAT card's volume serial
// instead) and the root folder's file number (st_dev, st_ino). A card taken
// out, or a folder renamed away, leaves another identity at its path (the
// empty mount point's, a new folder's, or none), so a write meant for the
// card cannot land on the PC disk unnoticed.
struct CardIdentity {
    std::uint64_t volume = 0;
    std::uint64_t root = 0;

    bool operator==(const CardIdentity&) const = default;
};

// The identity of the card whose root folder this is; nothing when the
// folder cannot be opened (gone, no folder). Symbolic links are followed,
// as the card is reached through the path.
std::optional<CardIdentity> IdentityOfCard(const std::filesystem::path& root);

// One writer per card on this machine, whatever its program folder or user:
// a lock keyed by the card itself, never by a file on it or in a shared
// temporary folder. POSIX locks the open root folder (flock, per inode, on
// vfat too); Windows holds a named kernel object keyed by the identity. The
// system drops it when the object is destroyed or the process ends; a
// second lock on the same card, in this process or another, is refused.
class CardLock {
public:
    enum class Result {
        Taken,
        HeldByAnother,
        // The card cannot be asked or locked (gone, no folder, a file system
        // without locks); the failure leaves its code for LastErrorCode.
        Unavailable,
    };

    CardLock();
    ~CardLock();
    CardLock(const CardLock&) = delete;
    CardLock& operator=(const CardLock&) = delete;

    // Does not wait for the holder. Locking another card lets go of this one first.
    Result TryLock(const std::filesystem::path& root);
    // The identity of the card locked, as it was when the lock was taken;
    // nothing while none is held.
    const std::optional<CardIdentity>& Identity() const { return m_identity; }

private:
    void Release();

    std::intptr_t m_handle;
    std::optional<CardIdentity> m_identity;
};

// The system's message text for an errno value (a Win32 error code on Windows).
std::string SystemErrorText(int errorCode);

// The error code of the last failed system call on this thread.
int LastErrorCode();

// A file's times in seconds since 1970 (UTC).
struct FileTimes {
    std::time_t creation = 0;
    std::time_t lastWrite = 0;

    bool operator==(const FileTimes&) const = default;
};

// The file's times, a symbolic link's own and never its target's; where the
// file system keeps no creation time, creation is the write time. Nothing
// when the file cannot be queried.
std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path);

// The name of a folder entry in the system's own characters.
using NativeName = std::basic_string_view<std::filesystem::path::value_type>;

// One entry of a folder being listed; valid only during the visit. What the
// listing did not bring along is asked of the system only when wanted.
class FolderEntry {
public:
    virtual NativeName Name() const = 0;
    // Whether the entry is a real folder: a symbolic link (a junction) is
    // none, whatever it points to; an entry that cannot be queried is none.
    virtual bool IsFolder() const = 0;
    // The times of the entry itself, a symbolic link's own too.
    virtual std::optional<FileTimes> Times() const = 0;
    // The entry's size in bytes, a symbolic link's own too.
    virtual std::optional<std::uintmax_t> Size() const = 0;

protected:
    ~FolderEntry() = default;
};

// Calls visit with every entry of the folder but "." and "..", in the order
// the system lists them (the order of std::filesystem::directory_iterator),
// until visit returns false. A folder that cannot be read has no entries; a
// failed read ends the listing. Asking an entry's times costs no path walk
// from the root: on POSIX they are asked relative to the open folder, on
// Windows the listing brings them.
void ForEachFolderEntry(const std::filesystem::path& folder, const std::function<bool(const FolderEntry&)>& visit);

// Whether SetFileTimes sets the creation time too. Windows does; no POSIX
// call sets a birth time, not even on a FAT card, whose creation time Linux
// keeps but never lets a program change.
extern const bool kCreationTimeSettable;

// A file opened for writing so that its times can be set, as Windows sets
// them: a file that may not be written (read-only, locked) cannot be opened,
// nor can a symbolic link, a folder, a FIFO or a device (without waiting).
// A failed open or set leaves its code for LastErrorCode.
class FileTimesSetter {
public:
    explicit FileTimesSetter(const std::filesystem::path& path);
    ~FileTimesSetter();
    FileTimesSetter(const FileTimesSetter&) = delete;
    FileTimesSetter& operator=(const FileTimesSetter&) = delete;

    bool IsOpen() const;
    // Sets the last access and last write times, and the creation time where
    // kCreationTimeSettable, all to the time. The file system may keep less
    // (FAT: write times in steps of 2 seconds); read the times back to know.
    bool Set(std::time_t time);

private:
    std::intptr_t m_handle;
};

// The calendar form of the time in the user's time zone; nothing for a time
// the system cannot convert.
std::optional<std::tm> LocalTime(std::time_t time);

// What writing many files into one folder asks of its volume once, rather
// than for each file.
struct FolderVolume {
    // Bytes per cluster; nothing when unknown.
    std::optional<std::uint32_t> clusterSize;
    // Whether files there keep DOS attribute bits (a kernel FAT mount, any
    // Windows volume); nothing when the system could not tell, and then the
    // attribute calls ask for themselves.
    std::optional<bool> keepsAttributes;
    // Whether the folder's sync alone makes a rename in it durable.
    bool folderSyncCarriesRename = false;
};
FolderVolume VolumeOfFolder(const std::filesystem::path& folder);

// Gives the file the hidden attribute, keeping its other attributes; a
// successful no-op on a file system without such attributes.
bool MakeFileHidden(const std::filesystem::path& path);

// Clears the read-only (and hidden, system) attributes so the file can be
// replaced; a successful no-op on a file system without such attributes.
bool MakeFileNormal(const std::filesystem::path& path);

// The same two, told the file's volume.
bool MakeFileHiddenOnVolume(const std::filesystem::path& path, const FolderVolume& volume);
bool MakeFileNormalOnVolume(const std::filesystem::path& path, const FolderVolume& volume);

// Deletes a file, never a folder. A file with the read-only attribute is
// refused, as Windows refuses it, also on a FAT card under Linux, whose
// kernel would delete it. A failure leaves its code for LastErrorCode.
bool RemoveFile(const std::filesystem::path& path);

// What became of a rename that must not replace anything.
enum class Placement { Placed, NameTaken, Failed };

// Renames the file to the new name, on the same volume, only while no entry
// (a file, a folder, a link) has that name, as the system matches names
// (without regard to case on Windows); a name taken is left as it is and
// answered NameTaken. The check and the rename are one step, so a file that
// appears meanwhile is never replaced either. A failure leaves its code for
// LastErrorCode.
Placement RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Asks the system to put the file's data and directory entry on the device.
bool SyncFile(const std::filesystem::path& path);

// Asks the system to put the folder's entries (a rename in it) on the
// device; a successful no-op where the system offers no such request.
bool SyncFolder(const std::filesystem::path& folder);

// Puts renames into files' names on the device, with the syncs their file
// system needs; each file's data must be on the device already. On FAT only
// the renamed file's own sync reaches its new directory entry, and the
// folder's the entry it left; on ext2/3/4, XFS and Btrfs the folder's sync
// carries the whole rename. Unknown file systems get both. A folder renamed
// into many times is synced once, after its last rename, and what its file
// system is is asked once.
class RenameSyncs {
public:
    // The renamed file's own sync, where its file system needs one.
    bool AfterRename(const std::filesystem::path& file);
    // Syncs every folder renamed into since the last call; true when all
    // were synced. Until then no rename counts as durable.
    bool SyncFolders();
    // The folder's volume, asked of the system once for the object's life.
    const FolderVolume& VolumeOf(const std::filesystem::path& folder);

private:
    std::map<std::filesystem::path, FolderVolume> m_volumes;
    std::set<std::filesystem::path> m_unsynced;
};

// One rename made durable at once, as RenameSyncs does.
bool SyncRenamedFile(const std::filesystem::path& path);

// What a sync request asks to put on the device.
enum class SyncKind { Stream, File, Folder };

// For tests: sees every sync request (SyncStream, SyncFile, SyncFolder; a
// stream's path is empty) before it is made; answering false fails it as a
// failed system call would. An empty watch sees nothing. Not for threads
// that sync at the same time as the watch is changed.
using SyncWatch = std::function<bool(SyncKind kind, const std::filesystem::path& path)>;
void WatchSyncs(SyncWatch watch);
// Whether the request may go on: the watch's answer, true without a watch.
bool SyncAllowed(SyncKind kind, const std::filesystem::path& path);

// Codes for failures the program finds itself, so that their reason reads
// as the system's own text for such a failure.
int InvalidRequestErrorCode();
int WriteFaultErrorCode();
int AlreadyExistsErrorCode();
int NotFoundErrorCode();

// Forgets the code of an earlier failure, so that a step that fails without
// a system call failing can be told apart.
void ClearLastErrorCode();

// A new file opened for binary writing; nothing when the name exists, also
// as a symbolic link, which is never followed.
std::FILE* CreateNewStream(const std::filesystem::path& path);

// Asks the system to put the stream's data, already flushed out of its
// buffer, on the device.
bool SyncStream(std::FILE* stream);

// Asks the system to start writing the stream's data, already flushed out of
// its buffer, to the device, without waiting for it: a large file then
// reaches the device while the rest of it is still being made, and the sync
// at its end has only the last part to wait for. Only a hint; where the
// system has no such call nothing happens.
void StartWritingOut(std::FILE* stream);

// fseek with a 64-bit offset (whence: SEEK_SET, SEEK_CUR or SEEK_END); the C
// library's own takes a long, which is 32 bits wide on Windows.
bool SeekStream(std::FILE* stream, std::int64_t offset, int whence);

// Whether a symbolic link (on Windows any reparse point, a junction too) is
// followed to what it points to. Card files never are: a link on the card
// could lead anywhere, also off the card. A file the user named on the PC may
// be a link of the user's own, which is followed.
enum class Links { Refuse, Follow };

// A file opened to read its bytes once from start to end; only a regular
// file opens, and a FIFO or device is refused without waiting for it. A
// failure leaves its code for LastErrorCode.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path, Links links = Links::Refuse);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const;
    // The bytes read into the buffer, fewer than count only at the end of
    // the file; -1 on failure.
    std::int64_t Read(void* buffer, std::size_t count);

private:
    std::intptr_t m_handle;
};

// What stands at a path. A link is asked as such unless it is followed; then
// it is what it points to (Missing when it points nowhere).
enum class EntryKind { Missing, File, Folder, Link, Fifo, Device, Other };
EntryKind EntryKindOf(const std::filesystem::path& path, Links links = Links::Refuse);

// A C library stream over a regular file, for reading ("rb"), for reading
// and writing ("r+b") or for writing afresh ("wb": made when missing,
// emptied when there); 'S' counts only where the system knows it. As
// InputFile, it opens no link it is told to refuse and never waits on a FIFO
// or device. Nothing when the file cannot be opened, its code left for
// LastErrorCode.
std::FILE* OpenRegularFileStream(const std::filesystem::path& path, const char* mode, Links links = Links::Refuse);

// The code a refused open leaves: a link not followed, or an entry that is no regular file.
int LinkRefusedErrorCode();
int NotRegularFileErrorCode();

// An exclusive lock on a file, made when missing, that no other lock on the
// same file takes while it is held, in another process or in this one. The
// system drops it when the object is destroyed or the process ends, however
// it ends, so a lock file left behind holds nothing. The file is never
// removed: a removal between another opener's open and its lock would leave
// that opener holding a file no one else can find.
class FileLock {
public:
    enum class Result {
        Taken,
        HeldByAnother,
        // No lock file can be opened there (a missing folder, a read-only
        // folder without one), or its file system takes no locks. The
        // failure leaves its code for LastErrorCode.
        Unavailable,
    };

    explicit FileLock(std::filesystem::path path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Does not wait for the holder; Taken again while this object holds it.
    Result TryLock();

private:
    std::filesystem::path m_path;
    std::intptr_t m_handle;
};

} // namespace platform
