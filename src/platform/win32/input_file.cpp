#include "platform/platform.h"

#include "platform/win32/regular_file.h"

#include <algorithm>

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

// Others may keep reading the file meanwhile, as Explorer's copy allows.
InputFile::InputFile(const std::filesystem::path& path, Links links)
    : m_handle(reinterpret_cast<std::intptr_t>(
          OpenRegularFileHandle(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, links)))
{
}

InputFile::~InputFile()
{
    if (IsOpen()) {
        ::CloseHandle(AsHandle(m_handle));
    }
}

bool InputFile::IsOpen() const
{
    return AsHandle(m_handle) != INVALID_HANDLE_VALUE;
}

std::int64_t InputFile::Read(void* buffer, std::size_t count)
{
    if (!IsOpen()) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    // ReadFile takes at most a DWORD of bytes at a time and returns 0 bytes
    // only at the end of the file.
    auto* const bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count - done, 0x40000000));
        DWORD got = 0;
        if (!::ReadFile(AsHandle(m_handle), bytes + done, asked, &got, nullptr)) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<std::int64_t>(done);
}

} // namespace platform
