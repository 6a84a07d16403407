#include "platform/platform.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> EnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// The XDG folders are named by environment variables alone.
std::optional<std::filesystem::path> RoamingAppDataFolder()
{
    return std::nullopt;
}

} // namespace platform
