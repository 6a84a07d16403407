#include "platform/platform.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

#include <shlobj.h>

#include <string>

namespace platform {

// The variables are UTF-16; getenv would hand them over in the ANSI code
// page, which cannot hold every user name (nor, on a Japanese system, any
// but the Japanese ones).
std::optional<std::string> EnvironmentVariable(const char* name)
{
    // The names asked are ASCII, which UTF-16 holds as they are.
    std::wstring wideName;
    for (const char* c = name; *c != '\0'; ++c) {
        wideName.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    }
    const DWORD needed = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring value(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
    if (length == 0 || length >= needed) {
        return std::nullopt;
    }
    value.resize(length);
    return WideToUtf8(value);
}

std::optional<std::filesystem::path> RoamingAppDataFolder()
{
    PWSTR folder = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
    std::optional<std::filesystem::path> path;
    if (SUCCEEDED(result)) {
        path = std::filesystem::path(folder);
    }
    // Freed on failure too, as the call asks.
    ::CoTaskMemFree(folder);
    return path;
}

} // namespace platform
