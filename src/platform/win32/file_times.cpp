#include "platform/platform.h"

#include "platform/win32/windows_api.h"

#include <cstdint>

namespace platform {
namespace {

// A FILETIME counts 100-nanosecond ticks since 1601-01-01 (UTC).
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

std::uint64_t TicksOf(const FILETIME& time)
{
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// Rounds down, so a time before 1970 keeps its whole seconds below zero.
std::time_t UnixSecondsOf(std::uint64_t ticks)
{
    const auto whole = static_cast<std::int64_t>(ticks / kTicksPerSecond);
    return static_cast<std::time_t>(whole - kSecondsFrom1601To1970);
}

FILETIME FileTimeOf(std::time_t time)
{
    const auto ticks = static_cast<std::uint64_t>((static_cast<std::int64_t>(time) + kSecondsFrom1601To1970) * kTicksPerSecond);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

const bool kCreationTimeSettable = true;

FileTimesSetter::FileTimesSetter(const std::filesystem::path& path)
    : m_handle(reinterpret_cast<std::intptr_t>(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
{
}

FileTimesSetter::~FileTimesSetter()
{
    if (IsOpen()) {
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    }
}

bool FileTimesSetter::IsOpen() const
{
    return reinterpret_cast<HANDLE>(m_handle) != INVALID_HANDLE_VALUE;
}

bool FileTimesSetter::Set(std::time_t time)
{
    const FILETIME fileTime = FileTimeOf(time);
    return IsOpen() && ::SetFileTime(reinterpret_cast<HANDLE>(m_handle), &fileTime, &fileTime, &fileTime);
}

std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    FileTimes times;
    times.lastWrite = UnixSecondsOf(TicksOf(data.ftLastWriteTime));
    // A file system without creation times reports zero ticks.
    const std::uint64_t creationTicks = TicksOf(data.ftCreationTime);
    times.creation = creationTicks == 0 ? times.lastWrite : UnixSecondsOf(creationTicks);
    return times;
}

} // namespace platform
