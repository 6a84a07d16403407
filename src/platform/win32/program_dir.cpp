#include "platform/platform.h"

#include "platform/win32/windows_api.h"

#include <string>

namespace platform {

const bool kKeepsFilesInXdgFolders = false;

std::filesystem::path ProgramDir()
{
    // The call cuts a long path short without saying so, other than by filling
    // the buffer; grow it until the name fits.
    constexpr std::size_t kLongestPath = 32768;
    for (std::wstring buffer(MAX_PATH, L'\0'); buffer.size() <= kLongestPath; buffer.resize(buffer.size() * 2)) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            break;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
    }
    std::error_code error;
    return std::filesystem::current_path(error);
}

} // namespace platform
