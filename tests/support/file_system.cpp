#include "file_system.h"

#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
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
std::pair<DWORD, ULONGLONG> FileIdentity(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (file == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file, &info)) {
        return {0, 0};
    }
    return {info.dwVolumeSerialNumber, (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

} // namespace

bool IsOnFat(const std::filesystem::path&)
{
    return false;
}

HeldFile::HeldFile(const std::filesystem::path& path)
    : m_descriptor(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY))
{
    if (m_descriptor < 0) {
        throw std::runtime_error("cannot hold " + path.string());
    }
}

HeldFile::~HeldFile()
{
    ::_close(m_descriptor);
}

bool HeldFile::IsStillAt(const std::filesystem::path& path) const
{
    const HANDLE named = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    const bool same = FileIdentity(named) == FileIdentity(reinterpret_cast<HANDLE>(::_get_osfhandle(m_descriptor)));
    if (named != INVALID_HANDLE_VALUE) {
        ::CloseHandle(named);
    }
    return same;
}

std::string HeldFile::Bytes() const
{
    std::string bytes;
    char chunk[4096];
    ::_lseek(m_descriptor, 0, SEEK_SET);
    for (int got = 0; (got = ::_read(m_descriptor, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}
#else
bool IsOnFat(const std::filesystem::path& path)
{
    struct statfs volume {};
    return ::statfs(path.c_str(), &volume) == 0 && volume.f_type == MSDOS_SUPER_MAGIC;
}

HeldFile::HeldFile(const std::filesystem::path& path)
    : m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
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
    return ::fstat(m_descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

std::string HeldFile::Bytes() const
{
    std::string bytes;
    char chunk[4096];
    off_t offset = 0;
    for (ssize_t got = 0; (got = ::pread(m_descriptor, chunk, sizeof chunk, offset)) > 0; offset += got) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}
#endif

void MakeReadOnly(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

bool FolderTakesNewFiles(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / "quillfern-write-probe";
    const bool made = std::ofstream(probe, std::ios::binary).is_open();
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return made;
}
