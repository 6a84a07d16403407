#include "platform/platform.h"

#include "platform/win32/long_path.h"
#include "platform/win32/windows_api.h"

#include <utility>

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Sharing nothing is the lock: every other open of the file fails while
// this handle is open, and the system closes the handle when the process
// ends. A lock file with the read-only attribute still locks when opened
// for reading. The handle is not inherited by programs started from here.
HANDLE OpenLockFile(const std::filesystem::path& path)
{
    const std::wstring name = SystemPath(path);
    const HANDLE writable = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_ACCESS_DENIED) {
        return writable;
    }
    // A read-only folder without a lock file is refused for its rights, not for the missing file.
    const HANDLE readable =
        ::CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (readable == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        ::SetLastError(ERROR_ACCESS_DENIED);
    }
    return readable;
}

} // namespace

FileLock::FileLock(std::filesystem::path path)
    : m_path(std::move(path))
    , m_handle(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))
{
}

FileLock::~FileLock()
{
    if (AsHandle(m_handle) != INVALID_HANDLE_VALUE) {
        ::CloseHandle(AsHandle(m_handle));
    }
}

FileLock::Result FileLock::TryLock()
{
    if (AsHandle(m_handle) != INVALID_HANDLE_VALUE) {
        return Result::Taken;
    }
    const HANDLE file = OpenLockFile(m_path);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? Result::HeldByAnother
                                                                                 : Result::Unavailable;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    return Result::Taken;
}

} // namespace platform
