/*
 * Finds out what a file system can hold by trying it on a scratch entry in the given folder, then
 * removing the entry whatever the outcome. KeepsFolderWritePermission builds on two other
 * functions: it makes a scratch folder read-only and asks FolderTakesNewFiles whether that had any
 * effect. HeldFile comes in two forms behind one interface: on Windows it notes the file's
 * identity and bytes at construction, elsewhere it keeps a descriptor open and asks it anew on
 * each call.
 */
#include "file_system.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

#ifdef _WIN32
namespace {

// The volume and file index that tell one file from another on Windows.
std::pair<DWORD, ULONGLONG> FileIdentity(const std::filesystem::path& path)
{
    // Access 0 is enough to query the file's metadata, and sharing everything keeps this open from
    // clashing with other handles on the file.
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    if (!known) {
        // Zeros stand for "no identity". The constructor refuses them, so a path that cannot be
        // opened never equals a held file in IsStillAt.
        return {0, 0};
    }
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002.
    return {info.dwVolumeSerialNumber, (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

} // namespace

bool IsOnFat(const std::filesystem::path&)
{
    return false;
}

HeldFile::HeldFile(const std::filesystem::path& path)
    : m_identity(FileIdentity(path))
{
    if (m_identity == std::pair<DWORD, ULONGLONG>{0, 0}) {
        throw std::runtime_error("cannot hold " + path.string());
    }
    std::ifstream in(path, std::ios::binary);
    m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HeldFile::~HeldFile() = default;

bool HeldFile::IsStillAt(const std::filesystem::path& path) const
{
    return FileIdentity(path) == m_identity;
}

std::string HeldFile::Bytes() const
{
    return m_bytes;
}
#else
bool IsOnFat(const std::filesystem::path& path)
{
    struct statfs volume {};
    // A path that statfs cannot look up counts as not on FAT.
    return ::statfs(path.c_str(), &volume) == 0 && volume.f_type == MSDOS_SUPER_MAGIC;
}

HeldFile::HeldFile(const std::filesystem::path& path)
    : m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    // A constructor that throws runs no destructor, so close never gets the negative descriptor.
    if (m_descriptor < 0) {
        throw std::runtime_error("cannot hold " + path.string());
    }
}

HeldFile::~HeldFile()
{
    ::close(m_descriptor);
}

// An open file keeps its inode, and so its number, even on FAT, where a
// file's number is otherwise only stable while the system caches it.
bool HeldFile::IsStillAt(const std::filesystem::path& path) const
{
    struct stat held {};
    struct stat named {};
    // Inode numbers are unique only within one device, so both must agree. A name that no longer
    // exists makes stat fail and gives false.
    return ::fstat(m_descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

std::string HeldFile::Bytes() const
{
    std::string bytes;
    char chunk[4096];
    off_t offset = 0;
    // pread takes its own offset and leaves the descriptor's position alone, so each call reads
    // from the start. 10000 bytes arrive as at most 4096 at a time, and a read of 0 at the end
    // stops the loop.
    for (ssize_t got = 0; (got = ::pread(m_descriptor, chunk, sizeof chunk, offset)) > 0; offset += got) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}
#endif

void MakeReadOnly(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    // Clears just these bits and leaves the read and execute bits as they were. Without an
    // error_code argument, a failure throws.
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

bool FolderTakesNewFiles(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-write-probe";
    // The temporary stream closes at the end of this statement, before the remove below; Windows
    // would not delete it while open.
    const bool made = std::ofstream(probe, std::ios::binary).is_open();
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return made;
}

bool KeepsFolderWritePermission(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-mode-probe";
    std::error_code ignored;
    std::filesystem::create_directory(probe, ignored);
    MakeReadOnly(probe);
    // The modes are tested by their effect, not read back: root may write despite them, and then
    // the answer is false.
    const bool kept = !FolderTakesNewFiles(probe);
    // Write permission comes back before the cleanup, as deleting entries from a folder needs it.
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(probe, ignored);
    return kept;
}

bool HoldsLinks(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-link-probe";
    std::error_code error;
    // The target need not exist for the link to be made. The result stays in its own error code,
    // so that the removal, which takes away the link itself, cannot overwrite it.
    std::filesystem::create_symlink("quillfern-link-target", probe, error);
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return !error;
}

bool NamesMatchWithoutCase(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-case-probe";
    std::ofstream(probe, std::ios::binary).put('x');
    std::error_code error;
    // Only the lower-case name was written, so finding the upper-case one means the file system
    // folds case.
    const bool folds = std::filesystem::exists(folder / "QUILLFERN-CASE-PROBE", error);
    std::filesystem::remove(probe, error);
    return folds;
}

bool KeepsTrailingDots(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-dot-probe.";
    std::ofstream(probe, std::ios::binary).put('x');
    std::error_code ignored;
    // Where the dot is dropped, both names lead to the same file; the second check turns that into
    // false.
    const bool kept = std::filesystem::exists(probe, ignored)
                   && !std::filesystem::exists(folder / "quillfern-dot-probe", ignored);
    // The file may lie under either name, so both are removed.
    std::filesystem::remove(probe, ignored);
    std::filesystem::remove(folder / "quillfern-dot-probe", ignored);
    return kept;
}

bool HoldsFifos(const std::filesystem::path& folder)
{
#ifdef _WIN32
    (void)folder;
    return false;
#else
    const std::filesystem::path probe = folder / "quillfern-fifo-probe";
    const bool made = ::mkfifo(probe.c_str(), 0600) == 0;
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return made;
#endif
}
