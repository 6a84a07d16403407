/*
 * Stamps files with a Unix time and reads their times back, converting to and from FILETIME ticks.
 * A setter opens its file once, in the constructor, and keeps the handle until destruction, so Set
 * can be repeated; GetFileTimes asks by path instead.
 */
#include "platform/platform.h"

#include "platform/win32/file_time_conversion.h"
#include "platform/win32/long_path.h"
#include "platform/win32/regular_file.h"

#include <cstdint>

namespace platform {
namespace {

FILETIME FileTimeOf(std::time_t time)
{
    // Time 0 gives 11,644,473,600 * 10,000,000 = 116,444,736,000,000,000 ticks. The sum is signed,
    // so times between 1601 and 1970 also convert.
    const auto ticks = static_cast<std::uint64_t>((static_cast<std::int64_t>(time) + kSecondsFrom1601To1970) * kTicksPerSecond);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

const bool kCreationTimeSettable = true;

FileTimesSetter::FileTimesSetter(const std::filesystem::path& path)
    : m_handle(reinterpret_cast<std::intptr_t>(OpenRegularFileHandle(path, GENERIC_WRITE,
                                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, Links::Refuse)))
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
    // The three pointers are creation, last access and last write, all given the same moment. A
    // failed open yields false here.
    return IsOpen() && ::SetFileTime(reinterpret_cast<HANDLE>(m_handle), &fileTime, &fileTime, &fileTime);
}

std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return TimesOfFileTimes(data.ftCreationTime, data.ftLastWriteTime);
}

} // namespace platform
